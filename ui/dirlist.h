// Directory listings: one shared table of entries (each listing overwrites
// it), sorted directories first and without regard to the case of a-z.
// Used for the skin list, the keyboard layouts and the file browser.
#pragma once

constexpr int LISTING_SIZE = 2048;

struct ListingEntry {
    unsigned char type;  // the directory entry's type (DT_DIR for directories)
    char name[257];      // up to 255 characters, plus "/" for directories
};

extern ListingEntry listingEntries[LISTING_SIZE];
// The sorted order: pointers into listingEntries.
extern ListingEntry *listing[LISTING_SIZE];
extern int listingCount;

int CompareEntries(const ListingEntry *a, const ListingEntry *b);
// The sorted subdirectory names (each newly allocated, with a trailing "/")
// of dir, at most min(n, 2048); 0 when dir cannot be opened.
int ScanSubdirectories(const char *dir, int n, char **out);
// Fills the listing for the browser: ".." first unless dir is "./",
// directories always, other entries only in file mode.
void ScanDirectory(const char *dir, int fileMode);
