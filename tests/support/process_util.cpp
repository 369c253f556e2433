/*
 * Runs the engine as a child process and exchanges text lines with it over two pipes. Start comes
 * first. Read, Line and Until all draw on the same pending buffer, so a line taken by one is gone
 * for the others. Stop ends the child's input before it waits for the exit.
 */
#include "tests/support/process_util.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string BINARY = std::string(QUORN_BINARY_DIR) + "/quornchess";

}  // namespace

bool EngineProcess::Start() {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return false;
    pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[0]);
        // If the child kept this write end, its own input would never reach end of file and Stop
        // would wait forever.
        close(toChild[1]);
        close(fromChild[0]);
        close(fromChild[1]);
        execl(BINARY.c_str(), BINARY.c_str(), (char *)nullptr);
        // _exit skips the stdio buffers copied from the parent, which exit would flush a second
        // time.
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in = fdopen(toChild[1], "w");
    out = fromChild[0];
    if (!in) return false;
    // The engine opens from its book by default; the tests search the
    // positions they give it, so they turn the book off.
    Send("book off");
    return Until("book now off.") == "book now off.";
}

void EngineProcess::Send(const std::string &line) {
    if (!in) return;
    fprintf(in, "%s\n", line.c_str());
    fflush(in);
}

bool EngineProcess::Read(std::string &s) {
    for (;;) {
        // One read may bring several lines: after "a\nb\nc" the next two calls return a and b
        // without polling, and c waits for its line end.
        const size_t end = pending.find('\n');
        if (end != std::string::npos) {
            s = pending.substr(0, end);
            pending.erase(0, end + 1);
            return true;
        }
        pollfd p = {out, POLLIN, 0};
        // The minute starts again with every chunk received, not once per line.
        if (out < 0 || poll(&p, 1, 60000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = read(out, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, (size_t)n);
    }
}

std::string EngineProcess::Line() {
    std::string s;
    return Read(s) ? s : "<end of output>";
}

std::string EngineProcess::Until(const std::string &prefix, std::string *passed) {
    for (std::string s; Read(s);) {
        if (s.rfind(prefix, 0) == 0) return s;
        if (passed) *passed += s + "\n";
    }
    return "";
}

int EngineProcess::Stop() {
    if (in) fclose(in);
    in = nullptr;
    int status = -1;
    waitpid(pid, &status, 0);
    if (out >= 0) close(out);
    out = -1;
    return status;
}
