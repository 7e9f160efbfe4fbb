/*
 * Keeps launch counts and the block as preferences whose keys carry the version. The date is fixed
 * at construction, so one object counts for one day. Blocked only reads: the caller has to call
 * Block to make a reached limit last beyond that day.
 */
#include "app/core/LaunchCounter.h"

#include "engine/platform/PlayerPrefs.h"

#include <cstdio>

LaunchCounter::LaunchCounter(engine::PlayerPrefs& prefs, std::string version, const std::tm& today,
                             int blockThreshold)
    : prefs_(prefs), version_(std::move(version)), date_(DateText(today)), blockThreshold_(blockThreshold) {}

std::string LaunchCounter::DateText(const std::tm& day) {
    char text[16];
    // The remainders bound each field's width, so the ten characters fit the buffer; tm_year 126
    // and tm_mon 0 give "2026/01".
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", (day.tm_year + 1900) % 10000, (day.tm_mon + 1) % 100,
                  day.tm_mday % 100);
    return text;
}

std::string LaunchCounter::OpenCountKey() const { return "open_count_" + date_ + "_" + version_; }

std::string LaunchCounter::BlockKey() const { return "block_forever_" + version_; }

void LaunchCounter::Count() {
    const std::string key = OpenCountKey();
    prefs_.SetInt(key, prefs_.HasKey(key) ? prefs_.GetInt(key) + 1 : 1);
    prefs_.Save();
}

bool LaunchCounter::Blocked() const {
    const std::string key = OpenCountKey();
    return (prefs_.HasKey(key) && prefs_.GetInt(key) >= blockThreshold_) || prefs_.HasKey(BlockKey());
}

void LaunchCounter::Block() {
    prefs_.SetInt(BlockKey(), 1);
    prefs_.Save();
}
