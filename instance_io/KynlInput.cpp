/*
 * Opens a regular file as a stream without blocking and takes its size from the opened descriptor.
 */
#include "instance_io/KynlInput.h"

#include "foundation/KyErrorClass.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NlInput::NlInput(const std::string& path, const std::string& fileName) : stream_(nullptr)
{
    const std::string file = "The nl file " + fileName;
    struct stat named = {};
    if (stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode))
        throw ErrorClass(file + " is not a regular file");
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        throw ErrorClass(file + " cannot be opened");
    struct stat opened = {};
    if (fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        // No buffer owns the descriptor yet, so it has to be closed before the throw.
        close(descriptor);
        throw ErrorClass(file + " is not a regular file");
    }
    buffer_ = std::make_unique<__gnu_cxx::stdio_filebuf<char>>(descriptor, std::ios::in | std::ios::binary);
    // Setting the buffer also clears the error state the stream got from its null buffer.
    stream_.rdbuf(buffer_.get());
    size_ = static_cast<long long>(opened.st_size);
}
