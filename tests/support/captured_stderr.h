// What the code under test writes on standard error meanwhile: descriptor 2
// points at a file of its own from construction until text() is taken.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

class CapturedStderr {
public:
    CapturedStderr() : file_(std::tmpfile()), saved_(dup(2))
    {
        std::fflush(stderr);
        dup2(fileno(file_), 2);
    }
    ~CapturedStderr()
    {
        restore();
        std::fclose(file_);
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // Standard error is the test's own again; the text written until now.
    std::string text()
    {
        restore();
        std::rewind(file_);
        std::string written;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0;) written.append(chunk, n);
        return written;
    }

private:
    void restore()
    {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, 2);
        close(saved_);
        saved_ = -1;
    }

    std::FILE* file_;
    int saved_;
};
