/*
 * Turns a font name into a file path by asking fontconfig for its best match, then refusing the
 * match if its family is not the one requested. The request is kept as two patterns: an untouched
 * one for that comparison and a copy that substitution may extend with other families. One lock
 * covers the whole lookup, including the first load of the configuration.
 */
#include "engine/sdl/text/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <mutex>

namespace engine {
namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// An own configuration rather than the library's global one, so that it is freed at exit.
FcConfig* Config() {
    static std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

// Compares the first requested family, ignoring case, with each family name the match carries,
// since one font can list several. A name such as ":bold" has no family and accepts what
// fontconfig offers.
bool SameFamily(const FcPattern* wanted, const FcPattern* match) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(wanted, FC_FAMILY, 0, &family) != FcResultMatch) return true;  // any family will do
    FcChar8* got = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &got) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(family, got) == 0) return true;
    return false;
}

}  // namespace

std::optional<std::string> FontLocator::Find(std::string_view name) {
    static std::mutex mutex;  // fontconfig's default configuration is shared
    std::lock_guard lock(mutex);
    FcConfig* config = Config();
    if (!config) return std::nullopt;
    const std::string n(name);
    Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(n.c_str())));
    if (!wanted) return std::nullopt;
    Pattern pattern(FcPatternDuplicate(wanted.get()));
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match || result != FcResultMatch || !SameFamily(wanted.get(), match.get())) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    // The string belongs to match, so it is copied before the pattern is destroyed.
    return std::string(reinterpret_cast<const char*>(file));
}

}  // namespace engine
