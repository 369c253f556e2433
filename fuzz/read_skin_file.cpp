// Fuzzes the skin.cfg reader with arbitrary file contents: values are only
// stored into the skin's fields, never anywhere else.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/skin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FILE *file = fmemopen((void *)data, size, "rb");
    if (!file) return 0;
    SetDefaultSkinColours();
    const Skin before = skin;
    ReadSkinFrom(file);
    fclose(file);
    // The images and their name are no part of the colour file.
    if (skin.board != before.board || memcmp(skin.loadedName, before.loadedName, sizeof skin.loadedName) != 0) abort();
    return 0;
}
