/*
 * Writes one line of counts per call to a stream that the report owns from Open until it is
 * destroyed.
 */
#include "app/SoakReport.h"

#include <iostream>

std::optional<SoakReport> SoakReport::Open(const std::filesystem::path& path) {
    // Truncating drops the lines of an earlier run.
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        std::cerr << "cannot write the soak report " << path << '\n';
        return std::nullopt;
    }
    return SoakReport(std::move(out));
}

void SoakReport::Write(int level, const engine::LiveCounts& counts) {
    _out << "level=" << level << " handlers=" << counts.eventHandlers
         << " objects=" << counts.gameObjects << " components=" << counts.components
         << " routines=" << counts.routines << " tweens=" << counts.tweens << " rss_kb=";
    // The resident size is optional; "unknown" keeps the rss_kb field in the line when there is no
    // figure.
    if (counts.residentKilobytes) {
        _out << *counts.residentKilobytes;
    } else {
        _out << "unknown";
    }
    _out << std::endl;
}
