// The command table. Rows stay in the byte order of their names; every
// command's row is added here, next to the others.
#include "commands/dispatch.h"
#include "commands/flags.h"
#include "commands/show.h"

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
    {"go", GoCommand},     {"new", NewCommand},       {"show", ShowCommand},
    {"undo", UndoCommand}, {"xboard", XboardCommand}, {nullptr, nullptr},
};
