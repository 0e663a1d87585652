#pragma once

#include <string>

// Whole-file reading and writing. Stateless: the operations may be called
// through an object or as FileUtil::operation(...). Relative names are taken
// relative to the working directory. Failures throw ErrorClass with the file
// name and a line end appended to a fixed text. A FIFO is opened without
// waiting for a process at its other end.
class FileUtil {
public:
    FileUtil();
    ~FileUtil();

    // The file's content byte for byte (NUL bytes and line ends unchanged).
    static std::string getFileAsString(const char* fileName);

    // The content in a new array of length + 1 chars ending in a NUL;
    // the caller releases it with delete[].
    static char* getFileAsChar(const char* fileName);

    // The content of a text file, which holds no NUL byte: reading stops
    // at the first one, which throws ErrorClass naming its offset and the
    // file.
    static std::string getTextFileAsString(const char* fileName);

    // Creates or truncates the file and writes the whole text, NUL bytes
    // included.
    // Returns true; a failed open, write or close throws ErrorClass.
    static bool writeFileFromString(const std::string& fileName, const std::string& text);
    static bool writeFileFromString(const char* fileName, const std::string& text);

    // Writes the text (up to its NUL) at the start of an existing file,
    // which is neither created nor truncated. Returns false on any failure;
    // never throws.
    static bool writeFileFromChar(const char* fileName, const char* text);
};
