// The command table. Rows stay in the byte order of their names; every
// command's row is added here, next to the others.
#include "commands/book_commands.h"
#include "commands/diagnostics.h"
#include "commands/dispatch.h"
#include "engine/flags.h"
#include "commands/game_commands.h"
#include "commands/help.h"
#include "commands/show.h"
#include "commands/xboard.h"

namespace {

// Only the exact word "off" leaves xboard mode; anything else, or nothing, enters it.
void XboardCommand() {
    // With no argument the word is empty, word_equals gives 0 and the flag is set. Only this one
    // bit changes, so the other engine flags survive a switch in either direction.
    if (word_equals(inputWords[1], "off"))
        EngineFlags &= ~EF_XBOARD;
    else
        EngineFlags |= EF_XBOARD;
}

}  // namespace

// parse_input walks the rows from the top and runs the first whose whole name matches, so "epd" is
// not taken for "epdload". The walk stops only at the null name: that row must stay last. A line
// is tried as a move only after no row has matched, so a new name must not be a move someone could
// type. The IgnoredCommand rows matter for the same reason: without them "computer" or "draw"
// would be handed to PlayMove as a move. Two names may share a handler, as load and epdload do.
const CommandEntry command_table[] = {
    {"?", IgnoredCommand},
    {"accepted", IgnoredCommand},
    {"activate", ActivateCommand},
    {"analyze", AnalyzeCommand},
    {"bk", BkCommand},
    {"black", BlackCommand},
    {"book", BookCommand},
    {"computer", IgnoredCommand},
    {"depth", DepthCommand},
    {"draw", IgnoredCommand},
    {"easy", EasyCommand},
    {"edit", EditCommand},
    {"epd", EpdCommand},
    {"epdload", EpdLoadCommand},
    {"epdsave", EpdSaveCommand},
    {"exit", ExitCommand},
    {"force", ForceCommand},
    {"go", GoCommand},
    {"hard", HardCommand},
    {"hash", HashCommand},
    {"hashsize", HashSizeCommand},
    {"help", HelpCommand},
    {"hint", HintCommand},
    {"level", LevelCommand},
    {"list", ListCommand},
    {"load", EpdLoadCommand},
    {"manual", ForceCommand},
    {"memory", MemoryCommand},
    {"name", NameCommand},
    {"new", NewCommand},
    {"nopost", NoPostCommand},
    {"null", NullCommand},
    {"otim", OtimCommand},
    {"pgnload", PgnLoadCommand},
    {"pgnsave", PgnSaveCommand},
    {"ping", PingCommand},
    {"post", PostCommand},
    {"protover", ProtoverCommand},
    {"quit", QuitCommand},
    {"random", IgnoredCommand},
    {"rating", RatingCommand},
    {"rejected", IgnoredCommand},
    {"remove", RemoveCommand},
    {"result", ResultCommand},
    {"save", EpdSaveCommand},
    {"sd", SdCommand},
    {"setboard", SetboardCommand},
    {"show", ShowCommand},
    {"solve", SolveCommand},
    {"solveepd", SolveCommand},
    {"st", StCommand},
    {"switch", SwitchCommand},
    {"test", TestCommand},
    {"time", TimeCommand},
    {"undo", UndoCommand},
    {"usage", UsageCommand},
    {"variant", IgnoredCommand},
    {"version", VersionCommand},
    {"white", WhiteCommand},
    {"xboard", XboardCommand},
    {nullptr, nullptr},
};
