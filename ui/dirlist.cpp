#include "ui/dirlist.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

ListingEntry listingEntries[LISTING_SIZE];
ListingEntry *listing[LISTING_SIZE];
int listingCount = 0;
int listingTruncated = 0;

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

// A listing in the making: entries past `limit` are not dropped as they
// come, which would keep whatever the directory happened to give first, but
// take the place of the last in sorted order when they sort before it.
struct Collector {
    int limit;
    int first;    // entries before it (the browser's "..") stay where they are
    bool sorted;  // the table filled up and is kept in order since
};

void Offer(Collector *c, unsigned char type, const char *name, bool slash) {
    if (listingCount < c->limit) {
        AddEntry(type, name, slash);
        return;
    }
    listingTruncated = 1;
    if (listingCount <= c->first) return;
    if (!c->sorted) {
        QuickSort(listing + c->first, listingCount - c->first);
        c->sorted = true;
    }
    ListingEntry candidate;
    candidate.type = type;
    snprintf(candidate.name, sizeof candidate.name, "%.255s%s", name, slash ? "/" : "");
    const int last = listingCount - 1;
    if (CompareEntries(&candidate, listing[last]) >= 0) return;
    ListingEntry *slot = listing[last];
    *slot = candidate;
    int lo = c->first, hi = last;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (CompareEntries(listing[mid], slot) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    memmove(&listing[lo + 1], &listing[lo], (size_t)(last - lo) * sizeof listing[0]);
    listing[lo] = slot;
}

void Finish(Collector *c) {
    if (!c->sorted) ShuffleAndSort(listing + c->first, listingCount - c->first);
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
    listingTruncated = 0;
    DIR *d = opendir(dir);
    if (!d) return 0;
    Collector c = {n < LISTING_SIZE ? n : LISTING_SIZE, 0, false};
    listingCount = 0;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.' || EntryType(dir, e) != DT_DIR) continue;
        Offer(&c, DT_DIR, e->d_name, true);
    }
    closedir(d);
    Finish(&c);
    for (int i = 0; i < listingCount; i++) out[i] = strdup(listing[i]->name);
    return listingCount;
}

void ScanDirectory(const char *dir, int fileMode) { ScanDirectory(dir, fileMode, strcmp(dir, "./") != 0); }

void ScanDirectory(const char *dir, int fileMode, bool upEntry) {
    listingCount = 0;
    listingTruncated = 0;
    Collector c = {LISTING_SIZE, 0, false};
    if (upEntry) {
        AddEntry(DT_DIR, "..", false);
        c.first = 1;
    }
    DIR *d = opendir(dir);
    if (!d) return;
    while (const dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const unsigned char type = EntryType(dir, e);
        if (type == DT_DIR)
            Offer(&c, type, e->d_name, true);
        else if (fileMode)
            Offer(&c, type, e->d_name, false);
    }
    closedir(d);
    Finish(&c);
}
