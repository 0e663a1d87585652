#include "foundation/KyFileUtil.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "foundation/KyErrorClass.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

ErrorClass fileError(const char* text, const char* fileName)
{
    return ErrorClass(std::string(text) + (fileName ? fileName : "") + "\n");
}

std::FILE* openFile(const char* fileName, const char* mode)
{
    return fileName ? std::fopen(fileName, mode) : nullptr;
}

std::string readWholeFile(const char* fileName)
{
    FileHandle file(openFile(fileName, "rb"));
    if (!file) throw fileError(" Could not read the given file: ", fileName);
    std::string content;
    char chunk[1 << 16];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) content.append(chunk, got);
    if (std::ferror(file.get())) throw fileError(" There was a problem reading the file: ", fileName);
    return content;
}

// Writes text up to its first NUL; true when the write and the close succeed.
// The file is closed on every path.
bool writeAndClose(std::FILE* file, const char* text, std::size_t length)
{
    bool written = std::fwrite(text, 1, length, file) == length;
    bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace

FileUtil::FileUtil() = default;

FileUtil::~FileUtil() = default;

std::string FileUtil::getFileAsString(const char* fileName)
{
    return readWholeFile(fileName);
}

char* FileUtil::getFileAsChar(const char* fileName)
{
    std::string content = readWholeFile(fileName);
    char* bytes = new char[content.size() + 1];
    std::memcpy(bytes, content.data(), content.size());
    bytes[content.size()] = '\0';
    return bytes;
}

bool FileUtil::writeFileFromString(const char* fileName, const std::string& text)
{
    std::FILE* file = openFile(fileName, "wb");
    if (!file) throw fileError(" There was a problem opening the file: ", fileName);
    if (!writeAndClose(file, text.c_str(), std::strlen(text.c_str())))
        throw fileError(" There was a problem writing the file: ", fileName);
    return true;
}

bool FileUtil::writeFileFromString(const std::string& fileName, const std::string& text)
{
    return writeFileFromString(fileName.c_str(), text);
}

bool FileUtil::writeFileFromChar(const char* fileName, const char* text)
{
    std::FILE* file = openFile(fileName, "r+b");
    if (!file) return false;
    return writeAndClose(file, text ? text : "", text ? std::strlen(text) : 0);
}
