// The command table. Rows stay in the byte order of their names; every
// command's row is added here, next to the others.
#include "commands/dispatch.h"
#include "commands/flags.h"
#include "commands/show.h"
#include "commands/xboard.h"

namespace {

// Only the exact word "off" leaves xboard mode; anything else, or nothing, enters it.
void XboardCommand() {
    if (word_equals(inputWords[1], "off"))
        EngineFlags &= ~EF_XBOARD;
    else
        EngineFlags |= EF_XBOARD;
}

}  // namespace

const CommandEntry command_table[] = {
    {"?", IgnoredCommand},
    {"accepted", IgnoredCommand},
    {"black", BlackCommand},
    {"computer", IgnoredCommand},
    {"depth", DepthCommand},
    {"draw", IgnoredCommand},
    {"easy", EasyCommand},
    {"force", ForceCommand},
    {"go", GoCommand},
    {"hard", HardCommand},
    {"hash", HashCommand},
    {"hashsize", HashSizeCommand},
    {"level", LevelCommand},
    {"manual", ForceCommand},
    {"memory", MemoryCommand},
    {"new", NewCommand},
    {"nopost", NoPostCommand},
    {"null", NullCommand},
    {"otim", OtimCommand},
    {"ping", PingCommand},
    {"post", PostCommand},
    {"protover", ProtoverCommand},
    {"quit", QuitCommand},
    {"random", IgnoredCommand},
    {"rejected", IgnoredCommand},
    {"result", ResultCommand},
    {"sd", SdCommand},
    {"setboard", SetboardCommand},
    {"show", ShowCommand},
    {"st", StCommand},
    {"time", TimeCommand},
    {"undo", UndoCommand},
    {"variant", IgnoredCommand},
    {"white", WhiteCommand},
    {"xboard", XboardCommand},
    {nullptr, nullptr},
};
