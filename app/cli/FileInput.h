#pragma once
// Standard input as the host program reads it: with read(2), so that a read that fails (a
// directory given as the input, a device error) is an error of the stream, as it is for a
// script file, and not taken for the end of the input.

#include <istream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>

namespace overmatch {

class FileInput : public std::istream {
public:
    explicit FileInput(int descriptor);
    ~FileInput() override;
    FileInput(const FileInput&) = delete;
    FileInput& operator=(const FileInput&) = delete;

private:
    std::unique_ptr<std::streambuf> buffer_;
};

// Why `in` cannot be read, found by looking at what comes first (nothing is taken from it):
// the system's reason when the read fails, nullopt when it reads (an empty input included).
std::optional<std::string> ReadFailure(std::istream& in);

}  // namespace overmatch
