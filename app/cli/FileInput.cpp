#include "cli/FileInput.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace overmatch {
namespace {

class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int descriptor) : descriptor_(descriptor) {}

protected:
    // The stream catches what is thrown here and marks itself bad, as it does for a file.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ssize_t got = 0;
        do {
            got = ::read(descriptor_, buffer_.data(), buffer_.size());
        } while (got < 0 && errno == EINTR);
        if (got < 0) throw std::system_error(errno, std::generic_category(), "read");
        if (got == 0) return traits_type::eof();
        setg(buffer_.data(), buffer_.data(), buffer_.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    int descriptor_;
    std::array<char, 64 * 1024> buffer_{};
};

}  // namespace

FileInput::FileInput(int descriptor)
    : std::istream(nullptr), buffer_(std::make_unique<DescriptorBuffer>(descriptor)) {
    rdbuf(buffer_.get());
}

FileInput::~FileInput() = default;

std::optional<std::string> ReadFailure(std::istream& in) {
    if (in.bad()) return "it cannot be read";
    const std::ios::iostate thrown = in.exceptions();
    // With badbit among the exceptions, the stream passes on what its buffer threw.
    in.exceptions(thrown | std::ios::badbit);
    std::optional<std::string> failure;
    try {
        in.peek();
    } catch (const std::system_error& e) {
        failure = e.code().message();
    } catch (const std::exception&) {
        failure = "it cannot be read";
    }
    in.exceptions(thrown);
    return failure;
}

}  // namespace overmatch
