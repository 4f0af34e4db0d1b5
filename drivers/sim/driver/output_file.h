#pragma once

#include <string>
#include <string_view>

namespace i2csim {

// A file that the driver writes while the bus runs: the event log, the
// waveform capture. Only a regular file is taken: a final symbolic link is
// not followed, and opening never waits (a FIFO with no reader is refused at
// once). The first write that fails is reported on stderr, naming the file,
// and nothing more is written to it.
class OutputFile {
public:
    enum class Mode { Append, Replace };

    // `variable` names the path's setting in messages, `purpose` what is
    // written ("event log").
    OutputFile(const char* variable, const char* purpose) : variable_(variable), purpose_(purpose) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { close(); }

    // A null or empty path leaves it closed; so does a refused one, with one
    // line on stderr.
    void open(const char* path, Mode mode);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    void write(std::string_view text);

private:
    // The system's part of opening path_: only a regular file is taken.
    void openRegular(Mode mode);
    void refuse(const std::string& problem);
    void fail(const char* action, int error);

    const char* variable_;
    const char* purpose_;
    std::string path_;
    int fd_ = -1;
};

} // namespace i2csim
