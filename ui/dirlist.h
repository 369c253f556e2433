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
// Set when the directory held more than the listing keeps: the listing then
// holds the first entries in sorted order (directories first).
extern int listingTruncated;

int CompareEntries(const ListingEntry *a, const ListingEntry *b);
// The sorted subdirectory names (each newly allocated, with a trailing "/")
// of dir: the first min(n, 2048) of them; 0 when dir cannot be opened.
int ScanSubdirectories(const char *dir, int n, char **out);
// Fills the listing for the browser: ".." first unless dir is "./",
// directories always, other entries only in file mode; of a larger
// directory, the first 2048 entries in sorted order.
void ScanDirectory(const char *dir, int fileMode);
// The same with the ".." entry or without it, whatever dir is.
void ScanDirectory(const char *dir, int fileMode, bool upEntry);
