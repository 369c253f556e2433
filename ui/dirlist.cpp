#include "ui/dirlist.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

ListingEntry listingEntries[LISTING_SIZE];
ListingEntry *listing[LISTING_SIZE];
int listingCount = 0;

namespace {

void FoldCase(const char *in, char *out, size_t size) {
    size_t i = 0;
    while (*in && i + 1 < size) {
        const unsigned char c = (unsigned char)*in;
        // The lead byte of a two-byte character and its follower stay as they are.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xEF)) {
            out[i++] = *in++;
            if (*in && i + 1 < size) out[i++] = *in++;
            continue;
        }
        out[i++] = (c >= 'a' && c <= 'z') ? (char)(c - 'a' + 'A') : (char)c;
        in++;
    }
    out[i] = 0;
}

// Some file systems leave the type unknown in the directory entry; ask the
// file itself then, so that directories still sort and open as directories.
unsigned char EntryType(const char *dir, const dirent *e) {
    if (e->d_type != DT_UNKNOWN) return e->d_type;
    char path[4400];
    snprintf(path, sizeof path, "%s/%s", dir, e->d_name);
    struct stat st;
    if (stat(path, &st) != 0) return DT_UNKNOWN;
    return S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
}

void Swap(ListingEntry **a, ListingEntry **b) {
    ListingEntry *t = *a;
    *a = *b;
    *b = t;
}

void QuickSort(ListingEntry **items, int count) {
    if (count < 2) return;
    ListingEntry *pivot = items[count / 2];
    int i = 0, j = count - 1;
    while (i <= j) {
        while (CompareEntries(items[i], pivot) < 0) i++;
        while (CompareEntries(items[j], pivot) > 0) j--;
        if (i <= j) Swap(&items[i++], &items[j--]);
    }
    QuickSort(items, j + 1);
    QuickSort(items + i, count - i);
}

// Shuffled before sorting, so equal names come out in no fixed order.
void ShuffleAndSort(ListingEntry **items, int count) {
    for (int i = 0; i + 1 < count; i++) Swap(&items[i], &items[rand() % (count - 1)]);
    QuickSort(items, count);
}

void AddEntry(unsigned char type, const char *name, bool slash) {
    ListingEntry *e = &listingEntries[listingCount];
    e->type = type;
    snprintf(e->name, sizeof e->name, "%.255s%s", name, slash ? "/" : "");
    listing[listingCount] = e;
    listingCount++;
}

}  // namespace

int CompareEntries(const ListingEntry *a, const ListingEntry *b) {
    if (a->type != b->type) return a->type == DT_DIR ? -1 : 1;
    char x[sizeof a->name], y[sizeof b->name];
    FoldCase(a->name, x, sizeof x);
    FoldCase(b->name, y, sizeof y);
    for (size_t i = 0;; i++) {
        if (x[i] != y[i]) return (signed char)x[i] - (signed char)y[i];
        if (!x[i]) return 0;
    }
}

int ScanSubdirectories(const char *dir, int n, char **out) {
    DIR *d = opendir(dir);
    if (!d) return 0;
    const int limit = n < LISTING_SIZE ? n : LISTING_SIZE;
    listingCount = 0;
    while (listingCount < limit) {
        const dirent *e = readdir(d);
        if (!e) break;
        if (e->d_name[0] == '.' || EntryType(dir, e) != DT_DIR) continue;
        AddEntry(DT_DIR, e->d_name, true);
    }
    closedir(d);
    ShuffleAndSort(listing, listingCount);
    for (int i = 0; i < listingCount; i++) out[i] = strdup(listing[i]->name);
    return listingCount;
}

void ScanDirectory(const char *dir, int fileMode) {
    listingCount = 0;
    int first = 0;
    if (strcmp(dir, "./") != 0) {
        AddEntry(DT_DIR, "..", false);
        first = 1;
    }
    DIR *d = opendir(dir);
    if (!d) return;
    while (listingCount < LISTING_SIZE) {
        const dirent *e = readdir(d);
        if (!e) break;
        if (e->d_name[0] == '.') continue;
        const unsigned char type = EntryType(dir, e);
        if (type == DT_DIR)
            AddEntry(type, e->d_name, true);
        else if (fileMode)
            AddEntry(type, e->d_name, false);
    }
    closedir(d);
    ShuffleAndSort(listing + first, listingCount - first);
}
