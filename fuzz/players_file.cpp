// Arbitrary bytes as players.dat: listed in the order the first byte picks,
// then a result recorded against a name from the same bytes, and the file
// that results listed again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/engine_hooks.h"
#include "engine/flags.h"
#include "engine/engine.h"
#include "fuzz/scratch_dir.h"
#include "records/players.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    InstallEngineHooks();
    InitEngine();
    if (!freopen("/dev/null", "w", stdout)) return 0;
    // players.dat is read and written in the working directory.
    scratch::EnterScratchDirectory("players");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    // The xboard mode skips the pause after ten rows, which would read stdin.
    EngineFlags = EF_XBOARD;
    FILE *f = fopen("players.dat", "wb");
    if (!f) abort();
    fwrite(data + 1, 1, size - 1, f);
    fclose(f);
    const char *const orders[] = {"rscore", "score", "name", "reverse"};
    ListPlayers(orders[data[0] % 4]);
    char name[64];
    const size_t n = size - 1 < sizeof name - 1 ? size - 1 : sizeof name - 1;
    memcpy(name, data + 1, n);
    name[n] = 0;
    const char *const results[] = {"1-0", "0-1", "1/2-1/2", "*"};
    RecordPlayerResult(name, results[(data[0] / 4) % 4]);
    ListPlayers(orders[(data[0] / 16) % 4]);
    return 0;
}
