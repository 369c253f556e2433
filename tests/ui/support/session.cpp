/*
 * Runs the quornpad binary through a shell, either to its end or as a child process, and compares
 * the pictures left on disk. Both ways of starting it send its output to output.txt in the current
 * directory, so a later run overwrites what an earlier one wrote. A process id from StartQuornpad
 * belongs to WaitForQuornpad, which reaps the child whether it ends by itself or is killed.
 */
#include "tests/ui/support/session.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

std::string Quornpad() { return std::string(QUORN_BINARY_DIR) + "/quornpad"; }

}  // namespace

int RunQuornpad(const std::string &environment, std::string *output) {
    const std::string command = environment + " " + Quornpad() + " > output.txt 2>&1";
    const int status = system(command.c_str());
    if (output) {
        std::ifstream in("output.txt");
        std::stringstream s;
        s << in.rdbuf();
        *output = s.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int StartQuornpad(const std::string &environment) {
    // exec replaces the shell with env, and env replaces itself with quornpad, so the forked pid
    // is the one a SIGKILL must reach.
    const std::string command = "exec env " + environment + " " + Quornpad() + " > output.txt 2>&1";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), (char *)nullptr);
        // Reached when execl fails; _exit leaves out the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    return (int)pid;
}

int WaitForQuornpad(int pid, int seconds) {
    int status = 0;
    // A hundred polls of 10 ms make up a second, so 3 seconds are 300 polls.
    for (int i = 0; i < seconds * 100; i++) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -2;
}

void WriteFile(const char *name, const std::string &text) { std::ofstream(name, std::ios::binary) << text; }

std::string ComparePictures(const std::string &got, const std::string &want) {
    SDL_Surface *a = IMG_Load(got.c_str());
    SDL_Surface *b = IMG_Load(want.c_str());
    std::string result;
    if (!a || !b) {
        result = "cannot read " + (a ? want : got);
    } else if (a->w != 400 || a->h != 240 || b->w != a->w || b->h != a->h || a->format->BytesPerPixel != 3 ||
               b->format->BytesPerPixel != 3) {
        result = "not a 400x240 RGB picture";
    } else {
        // Rows are compared over 400 * 3 = 1200 bytes, which leaves out any padding the pitch
        // adds.
        int differing = 0;
        for (int y = 0; y < a->h; y++)
            differing += memcmp((Uint8 *)a->pixels + y * a->pitch, (Uint8 *)b->pixels + y * b->pitch, 1200) != 0;
        if (differing) result = std::to_string(differing) + " rows differ";
    }
    if (a) SDL_FreeSurface(a);
    if (b) SDL_FreeSurface(b);
    return result;
}

std::string CompareWithGolden(const std::string &name) {
    const std::string golden = std::string(QUORN_SOURCE_DIR) + "/tests/ui/golden/" + name;
    if (getenv("QUORN_UPDATE_GOLDEN")) {
        if (system(("cp " + name + " " + golden).c_str()) != 0) return "cannot update " + golden;
        return "";
    }
    return ComparePictures(name, golden);
}
