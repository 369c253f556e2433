// Reading saved games with Debian's pgn-extract, the independent reader:
// each game it finds with its tags, its moves in coordinates and the
// termination marker after them, and whatever it complained about.
#pragma once

#include <cctype>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Runs pgn-extract through the shell and turns its text output into games. ExtractGames() builds
// the command, RunForOutput() collects what it prints, and a line loop then sorts tag lines from
// move lines. A tag line after moves starts the next game.
constexpr char PGN_EXTRACT_PATH[] = "/usr/games/pgn-extract";

struct ExtractedGame {
    std::map<std::string, std::string> tags;
    // Lower case, with check and mate signs removed.
    std::vector<std::string> moves;  // "e2e4", "e7e8q", "e1g1"
    std::string marker;              // the termination marker
};

struct Extracted {
    std::vector<ExtractedGame> games;
    std::string complaints;  // pgn-extract's standard error
};

// The exit status is dropped, and a failed popen looks like empty output.
inline std::string RunForOutput(const std::string &command) {
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    pclose(p);
    return out;
}

// The path stands in single quotes in the shell command, so it must not contain one itself.
inline Extracted ExtractGames(const std::string &path) {
    Extracted result;
    // popen delivers standard output alone, so the complaints take a detour through a file that is
    // deleted once read.
    const std::string errors = path + ".complaints";
    const std::string out =
        RunForOutput(std::string(PGN_EXTRACT_PATH) + " -s -C -N -V -Wlalg --nomovenumbers -w100000 '" + path + "' 2>'" +
                     errors + "'");
    result.complaints = RunForOutput("cat '" + errors + "'; rm -f '" + errors + "'");
    ExtractedGame game;
    bool inMoves = false;
    size_t start = 0;
    while (start < out.size()) {
        size_t nl = out.find('\n', start);
        // A last line without a newline ends at the end of the text.
        if (nl == std::string::npos) nl = out.size();
        const std::string line = out.substr(start, nl - start);
        start = nl + 1;
        if (line.empty()) continue;
        if (line[0] == '[') {
            if (inMoves) {
                result.games.push_back(game);
                game = ExtractedGame();
                inMoves = false;
            }
            // For [Event "?"] the space is at 6 and the size 11: the name is 5 characters from 1,
            // the value 11 - 6 - 4 = 1 character from 8. A tag with an empty value is left out.
            const size_t space = line.find(" \"");
            if (space != std::string::npos && line.size() > space + 4)
                game.tags[line.substr(1, space - 1)] = line.substr(space + 2, line.size() - space - 4);
            continue;
        }
        // Set by a lone result too, so a game without moves is still counted.
        inMoves = true;
        size_t p = 0;
        while (p < line.size()) {
            size_t q = line.find(' ', p);
            if (q == std::string::npos) q = line.size();
            std::string token = line.substr(p, q - p);
            p = q + 1;
            if (token.empty()) continue;
            if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*") {
                game.marker = token;
                continue;
            }
            while (!token.empty() && (token.back() == '+' || token.back() == '#')) token.pop_back();
            for (char &c : token) c = (char)tolower((unsigned char)c);
            game.moves.push_back(token);
        }
    }
    // No tag line follows the last game, so it is stored here; empty output adds none.
    if (inMoves || !game.tags.empty()) result.games.push_back(game);
    return result;
}
