/*
 * Refills an istream's buffer from a descriptor, one read at a time, returning the first new byte
 * without consuming it.
 */
#include "service/KySolverServiceInput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ios>

DescriptorInput::int_type DescriptorInput::underflow()
{
    for (;;) {
        const ssize_t got = ::read(descriptor_, block_, sizeof block_);
        if (got > 0) {
            setg(block_, block_, block_ + got);
            return traits_type::to_int_type(block_[0]);
        }
        if (got == 0)
            return traits_type::eof();
        // A read interrupted by a signal is simply tried again.
        if (errno != EINTR)
            throw std::ios_base::failure(std::strerror(errno));
    }
}
