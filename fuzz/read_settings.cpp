// Fuzzes the settings reader with arbitrary file contents: it must stay in
// bounds and leave a terminated skin name that cannot leave ./skins/.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FILE *file = fmemopen((void *)data, size, "rb");
    if (!file) return 0;
    Settings s;
    SetDefaultSettings(&s);
    ReadSettingsFrom(file, &s);
    fclose(file);
    const size_t n = strnlen(s.skinName, sizeof s.skinName);
    if (n >= sizeof s.skinName || !IsSafeSkinName(s.skinName)) abort();
    return 0;
}
