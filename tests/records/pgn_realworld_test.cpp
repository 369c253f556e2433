// The scanner over PGN files from the wild, checked against an independent
// reader: Debian's pgn-extract. Every game the scanner reads whole must be a
// game pgn-extract finds, with the same moves, tags and comments. Where the
// two readers part (malformed or non-standard text), the table below says
// how far the scanner gets and why it stops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "engine/position.h"
#include "records/pgn.h"
#include "tests/support/pgn_util.h"
#include "tests/support/test_util.h"

namespace {

const char PGN_EXTRACT[] = "/usr/games/pgn-extract";

struct Game {
    std::map<std::string, std::string> tags;
    std::vector<std::string> moves;          // coordinates
    std::map<size_t, std::string> comments;  // by the number of moves before them
};

std::string Squeezed(const std::string &s) {
    std::string out;
    for (char c : s) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (blank) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

void AddComment(Game &g, size_t ply, const std::string &text) {
    const std::string t = Squeezed(text);
    if (t.empty()) return;
    std::string &c = g.comments[ply];
    c += (c.empty() ? "" : " ") + t;
}

// The brace and semicolon comments of a stored comment text, without the
// variations (pgn-extract is told to drop them) and annotations.
void AddStoredComments(Game &g, size_t ply, const char *text) {
    if (!text) return;
    int depth = 0;
    for (const char *p = text; *p; p++) {
        if (*p == '(')
            depth++;
        else if (*p == ')')
            depth--;
        else if (depth > 0)
            continue;
        else if (*p == '{') {
            const char *end = strchr(p, '}');
            if (!end) end = p + strlen(p);
            AddComment(g, ply, std::string(p + 1, end));
            if (!*end) break;
            p = end;
        } else if (*p == ';') {
            const char *end = strchr(p, '\n');
            if (!end) end = p + strlen(p);
            AddComment(g, ply, std::string(p + 1, end));
            if (!*end) break;
            p = end;
        }
    }
}

// The game the scanner has just read.
Game Scanned() {
    Game g;
    const std::pair<const char *, const char *> fields[] = {
        {"Event", pgnHeader.event},   {"Site", pgnHeader.site},         {"Date", pgnHeader.date},
        {"Round", pgnHeader.round},   {"White", pgnHeader.white},       {"Black", pgnHeader.black},
        {"Result", pgnHeader.result}, {"WhiteElo", pgnHeader.whiteElo}, {"BlackElo", pgnHeader.blackElo},
    };
    for (const auto &[name, value] : fields)
        if (value) g.tags[name] = value;
    std::istringstream other(pgnHeader.otherTags ? pgnHeader.otherTags : "");
    for (std::string line; std::getline(other, line);) {
        const size_t space = line.find(" \"");
        if (line.size() > 4 && space != std::string::npos)
            g.tags[line.substr(1, space - 1)] = line.substr(space + 2, line.size() - space - 4);
    }
    for (int i = 0; i <= gameCount; i++) g.moves.push_back(Coordinates(gameHistory[i].move));
    // Comments before and after the first move are the game's; pgn-extract
    // puts the latter after the first move.
    std::string game = pgnHeader.gameComment ? pgnHeader.gameComment : "";
    AddStoredComments(g, 0, game.c_str());
    for (int i = 1; i <= gameCount; i++) AddStoredComments(g, i + 1, gameHistory[i].comment);
    return g;
}

Game Merged(Game g) {
    // The game comment holds what pgn-extract shows before and after move 1.
    if (g.comments.count(1)) {
        AddComment(g, 0, g.comments[1]);
        g.comments.erase(1);
    }
    return g;
}

// pgn-extract's output for the file, parsed: its games with their tags, the
// move tokens (whatever notation was asked for) and the comments.
std::vector<Game> ParsedOutput(const std::string &path, const std::string &options) {
    const std::string command = std::string(PGN_EXTRACT) + " -s -V -N -w100000 --nomovenumbers --noresults " + options +
                                " '" + path + "' 2>/dev/null";
    FILE *p = popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (size_t n; p && (n = fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    if (p) pclose(p);

    std::vector<Game> games;
    std::istringstream in(out);
    std::string line, movetext;
    auto finish = [&]() {
        if (games.empty()) return;
        Game &g = games.back();
        for (size_t i = 0; i < movetext.size();) {
            const char c = movetext[i];
            if (c == ' ' || c == '\n') {
                i++;
            } else if (c == '{') {
                const size_t end = movetext.find('}', i);
                AddComment(g, g.moves.size(), movetext.substr(i + 1, end - i - 1));
                i = end == std::string::npos ? movetext.size() : end + 1;
            } else {
                const size_t end = movetext.find_first_of(" \n", i);
                g.moves.push_back(movetext.substr(i, end - i));
                i = end == std::string::npos ? movetext.size() : end;
            }
        }
        movetext.clear();
    };
    // Tag lines come together; one after an empty line begins the next game.
    bool blankSinceTag = true;
    while (std::getline(in, line)) {
        if (line.rfind("[", 0) == 0 && line.size() > 3 && line.back() == ']') {
            if (blankSinceTag) {
                finish();
                games.emplace_back();
            }
            blankSinceTag = false;
            const size_t space = line.find(" \"");
            if (space != std::string::npos)
                games.back().tags[line.substr(1, space - 1)] = line.substr(space + 2, line.size() - space - 4);
        } else if (line.empty()) {
            blankSinceTag = true;
        } else {
            movetext += line + "\n";
        }
    }
    finish();
    return games;
}

// pgn-extract's games of the file, without variations and annotations: the
// moves in coordinates (its UCI notation, which keeps no comments), the
// comments from its standard notation.
std::vector<Game> Extracted(const std::string &path) {
    std::vector<Game> games = ParsedOutput(path, "-Wuci");
    // Its promotions are upper case.
    for (Game &g : games)
        for (std::string &m : g.moves)
            for (char &c : m) c = (char)tolower((unsigned char)c);
    const std::vector<Game> annotated = ParsedOutput(path, "-Wsan");
    EXPECT_EQ(games.size(), annotated.size()) << path;
    for (size_t i = 0; i < games.size() && i < annotated.size(); i++) games[i].comments = annotated[i].comments;
    return games;
}

// Where the scanner stops in a file, and how many games it reads whole
// before; the games it reads that pgn-extract refuses.
struct Expectation {
    const char *file;
    int games;            // read whole (result 0)
    int last;             // the result that ends the reading
    const char *message;  // what the scanner says when it stops ("" none)
    int unmatched;        // games read whole that pgn-extract does not report
};

const Expectation FILES[] = {
    // Atomic chess: a capture there blows up its neighbours, and the moves
    // that follow are not chess moves.
    {"atomic_variant_lichess_tags.pgn", 0, 1, "Illegal move: Bxf4\n", 0},
    // Chess960 castling letters in the FEN are not a position the engine plays.
    {"chess960_variant_fen_castling_letters.pgn", 0, 1,
     "Error: bad FEN: nrkbqnbr/pppppppp/8/8/8/8/PPPPPPPP/NRKBQNBR w HBhb - 0 1\n", 0},
    {"comment_before_first_move_empty_round_tag.pgn", 1, 2, "", 0},
    {"crlf_line_endings_worldchamp1886.pgn", 20, 2, "", 0},
    // "--" is a null move, which the move syntax has no place for.
    {"fen_setup_odds_games_latin1_null_moves.pgn", 28, 1, "Illegal character - in input stream.\n", 0},
    {"fen_tags_only_long_algebraic_promotions.pgn", 8, 2, "", 0},
    // The comment before the first tags is a game of its own here; pgn-extract
    // gives it to the first game.
    {"leading_comment_eco_tags_only_no_result_tag.pgn", 2015, 2, "", 1},
    {"lichess_export_rating_diff_tags.pgn", 8, 2, "", 0},
    // pgn-extract refuses the three games with "+/-" inside a variation.
    {"nags_variations_no_result_tag.pgn", 10, 2, "", 3},
    // A brace inside a comment ends it; the rest is read as moves.
    {"nested_brace_comment_no_tags.pgn", 0, 1, "Illegal move: which\n", 0},
    // In game 3 a comment inside a variation opens a parenthesis it never
    // closes: the variation runs to the end of the file. pgn-extract refuses
    // game 1 for a lone "-" in a variation.
    {"nested_variations_long_comments_event_tag_only.pgn", 2, 1, "", 1},
    {"null_moves_fen_multiple_variations.pgn", 0, 1, "Illegal character - in input stream.\n", 0},
    // German piece letters: S for the knight.
    {"semicolon_comment_no_tags_german_piece_letter.pgn", 0, 1, "Illegal move: Sf3\n", 0},
    // "{wrong } comment}": the brace closes the comment and "comment}" is read as a move.
    {"semicolon_percent_escape_malformed_tokens.pgn", 0, 1, "Illegal move: comment\n", 0},
    {"very_long_comment_line.pgn", 1, 2, "", 0},
};

bool Same(const Game &ours, const Game &theirs, std::string *why) {
    if (ours.moves != theirs.moves) {
        size_t i = 0;
        while (i < ours.moves.size() && i < theirs.moves.size() && ours.moves[i] == theirs.moves[i]) i++;
        *why = "moves differ at ply " + std::to_string(i) + ": " + (i < ours.moves.size() ? ours.moves[i] : "(end)") +
               " vs " + (i < theirs.moves.size() ? theirs.moves[i] : "(end)");
        return false;
    }
    for (const auto &[name, value] : ours.tags) {
        const auto t = theirs.tags.find(name);
        if (t == theirs.tags.end() || t->second != value) {
            *why = "tag " + name + " \"" + value + "\" vs \"" + (t == theirs.tags.end() ? "(none)" : t->second) + "\"";
            return false;
        }
    }
    const Game merged = Merged(theirs);
    if (ours.comments != merged.comments) {
        *why = "comments differ";
        for (const auto &[ply, text] : ours.comments)
            if (!merged.comments.count(ply) || merged.comments.at(ply) != text)
                *why += " at ply " + std::to_string(ply) + ": \"" + text + "\" vs \"" +
                        (merged.comments.count(ply) ? merged.comments.at(ply) : "(none)") + "\"";
        return false;
    }
    return true;
}

TEST(PgnRealWorld, EveryGameAsPgnExtractReadsIt) {
    ASSERT_EQ(access(PGN_EXTRACT, X_OK), 0) << PGN_EXTRACT << " is missing: scripts/setup installs it";
    for (const Expectation &e : FILES) {
        const std::string path = FixturePath(std::string("pgn/realworld/") + e.file);
        const std::vector<Game> theirs = Extracted(path);
        FILE *f = fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr) << path;
        ScanFrom(f, 1);
        int whole = 0, unmatched = 0, result = 0;
        size_t next = 0;
        std::string output;
        for (;;) {
            testing::internal::CaptureStdout();
            result = ReadNextGame();
            output = testing::internal::GetCapturedStdout();
            if (result != 0) break;
            whole++;
            EXPECT_EQ(output, "") << e.file << " game " << whole;
            const Game ours = Scanned();
            // pgn-extract leaves out the games it refuses; the rest come in order.
            size_t at = next;
            std::string why;
            while (at < theirs.size() && !Same(ours, theirs[at], &why)) at++;
            if (at == theirs.size()) {
                unmatched++;
            } else {
                next = at + 1;
            }
        }
        fclose(f);
        EXPECT_EQ(whole, e.games) << e.file;
        EXPECT_EQ(result, e.last) << e.file;
        EXPECT_EQ(output, e.message) << e.file;
        EXPECT_EQ(unmatched, e.unmatched) << e.file;
    }
}

}  // namespace
