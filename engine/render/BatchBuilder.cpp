/*
 * Reorders draw items and describes them as runs, each an index range that one draw call can
 * cover. The opaque pass is free to reorder, so it first sorts by state to make long runs and then
 * arranges the runs by depth. The transparent pass fixes the drawing order first and merges only
 * what already lies side by side. Both write the result back into the caller's items, and the runs
 * index that new order.
 */
#include "engine/render/BatchBuilder.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace engine {
namespace {

void CollectRuns(const std::vector<DrawItem>& items, std::vector<BatchBuilder::Run>& runs) {
    runs.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Comparing with the run's first item is enough, since its members all matched that one.
        if (!runs.empty() && BatchBuilder::CanShareDraw(items[runs.back().first], items[i])) {
            ++runs.back().count;
        } else {
            runs.push_back({i, 1});
        }
    }
}

}  // namespace

bool BatchBuilder::CanShareDraw(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue || a.shader != b.shader || a.mesh != b.mesh) return false;
    // Items without a mesh are the streamed quads; they return here, before the material is
    // dereferenced.
    if (a.mesh == nullptr) return a.texture == b.texture;
    return a.subMesh == b.subMesh && a.keywords == b.keywords &&
           (a.material == b.material || a.material->SameUniforms(*b.material));
}

bool BatchBuilder::DrawsBefore(const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // Greater depth is farther away and draws first.
    return a.depth > b.depth;
}

void BatchBuilder::Opaque(std::vector<DrawItem>& items, std::vector<Run>& runs) {
    // The uniform hash comes before the material pointer so that distinct materials with equal
    // uniforms end up adjacent. A hash clash can at worst split a run, because CanShareDraw
    // compares the uniforms themselves.
    auto key = [](const DrawItem& item) {
        return std::make_tuple(item.queue, item.shader, item.mesh, item.subMesh, item.keywords,
                               item.material != nullptr ? item.material->UniformHash() : 0u,
                               item.material);
    };
    std::sort(items.begin(), items.end(),
              [&](const DrawItem& a, const DrawItem& b) { return key(a) < key(b); });
    CollectRuns(items, runs);

    // This must precede the sorting of runs, which reads each run's first item as its nearest.
    auto nearer = [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; };
    for (const Run& run : runs) {
        const auto begin = items.begin() + static_cast<std::ptrdiff_t>(run.first);
        std::sort(begin, begin + static_cast<std::ptrdiff_t>(run.count), nearer);
    }
    std::sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        const DrawItem& x = items[a.first];
        const DrawItem& y = items[b.first];
        return std::tie(x.queue, x.depth) < std::tie(y.queue, y.depth);
    });
    // Moves the items into run order and renumbers the runs: if {0, 2} and {2, 1} swap places,
    // they become {0, 1} and {1, 2}.
    _sorted.clear();
    for (Run& run : runs) {
        const auto begin = items.begin() + static_cast<std::ptrdiff_t>(run.first);
        run.first = _sorted.size();
        _sorted.insert(_sorted.end(), begin, begin + static_cast<std::ptrdiff_t>(run.count));
    }
    // Copied back rather than swapped, so each vector keeps its own capacity.
    std::copy(_sorted.begin(), _sorted.end(), items.begin());
}

void BatchBuilder::Transparent(std::vector<DrawItem>& items, std::vector<Run>& runs) {
    _order.resize(items.size());
    std::iota(_order.begin(), _order.end(), 0u);
    // Equal items fall back to their original index, which gives a stable order from an unstable
    // sort.
    std::sort(_order.begin(), _order.end(), [&](std::uint32_t i, std::uint32_t j) {
        if (DrawsBefore(items[i], items[j])) return true;
        return !DrawsBefore(items[j], items[i]) && i < j;
    });
    _sorted.clear();
    for (const std::uint32_t i : _order) _sorted.push_back(items[i]);
    std::copy(_sorted.begin(), _sorted.end(), items.begin());
    CollectRuns(items, runs);
}

}  // namespace engine
