// The kind of a file by its extension.
#include <strings.h>

#include <cstring>

#include "frontend/browser.h"

// Sorts file names into kinds by looking up the last extension in a fixed table, where several
// extensions may share a kind.
struct BrowserExtension {
    const char *extension;   // with its ".", matched without regard to case
    FileKind kind;
};

static const BrowserExtension BROWSER_EXTENSIONS[] = {
    {".rom", KIND_CART},
    {".col", KIND_CART},
    {".sta", KIND_STATE},
    {".stz", KIND_STATE},
    {".kbd", KIND_KBD},
    {".joy", KIND_JOY},
    {".cht", KIND_CHEAT},
    {".zip", KIND_ZIP},
    {".set", KIND_SET},
};

FileKind file_kind_of(const char *name) {
    // Searches the whole string, so a dot in a folder name can be found: "a.rom/game" yields
    // ".rom/game", which matches no entry.
    const char *dot = std::strrchr(name, '.');
    if (dot == nullptr) {
        return KIND_NONE;
    }
    for (const BrowserExtension &entry : BROWSER_EXTENSIONS) {
        if (strcasecmp(dot, entry.extension) == 0) {
            return entry.kind;
        }
    }
    return KIND_NONE;
}
