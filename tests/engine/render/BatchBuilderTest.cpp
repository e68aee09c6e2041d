/*
 * Feeds hand-made draw items to BatchBuilder, which reorders the item list in place and fills
 * `runs` with ranges of neighbouring items that can share a draw. Opaque items are grouped first
 * and the groups ordered by their nearest item, while transparent items keep strict back-to-front
 * order and merge only where equal ones end up side by side. Most checks read the sorted depths,
 * which identify the items because each has its own depth in those tests.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BatchBuilder.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

class BatchBuilderTest : public testing::Test {
protected:
    // The item stores plain pointers to the mesh and material, so both must outlive it; the tests
    // keep them in named variables or fixture members.
    DrawItem Item(const Mesh& mesh, const Material& material, float depth) {
        DrawItem item;
        item.mesh = &mesh;
        item.material = &material;
        item.shader = &material.GetShader();
        item.queue = material.RenderQueue();
        item.depth = depth;
        return item;
    }
    static std::vector<float> Depths(const std::vector<DrawItem>& items) {
        std::vector<float> depths;
        for (const DrawItem& item : items) depths.push_back(item.depth);
        return depths;
    }

    std::shared_ptr<const Mesh> cube = MeshBuilder::FromShapes(std::vector<MeshShape>{{}});
    std::shared_ptr<const Mesh> quad =
        MeshBuilder::FromShapes(std::vector<MeshShape>{{.kind = MeshShape::Kind::Quad}});
    BatchBuilder batches;
    std::vector<BatchBuilder::Run> runs;
};

TEST_F(BatchBuilderTest, OpaqueRunsGoFrontToBack) {
    const Material lit(*Shader::Find("Lit"));
    Material tinted = lit;
    tinted.SetColor({1, 0, 0, 1});  // per instance: still the same batch
    std::vector<DrawItem> items{Item(*cube, lit, 9), Item(*quad, lit, 5), Item(*cube, tinted, 2),
                                Item(*quad, lit, 1), Item(*cube, lit, 4)};
    batches.Opaque(items, runs);

    // The quads lie at 5 and 1 and the cubes at 9, 2 and 4. Nearest items 1 and 2 put the quad run
    // first, even though its item at 5 is behind the cubes at 2 and 4.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(Depths(items), (std::vector<float>{1, 5, 2, 4, 9}))
        << "the quad run holds the nearest item";
    EXPECT_EQ(runs[0].count, 2u);
    EXPECT_EQ(runs[1].first, 2u);
    EXPECT_EQ(runs[1].count, 3u);
}

TEST_F(BatchBuilderTest, OpaqueItemsOfOtherKeywordsSplitRuns) {
    const Material paint(*Shader::Find("RoomSurface"));
    std::vector<DrawItem> items{Item(*cube, paint, 1), Item(*cube, paint, 2),
                                Item(*cube, paint, 3)};
    // The changed item sits between the others in depth, so sorting by depth alone would give
    // three runs; two runs mean the outer items were brought together.
    items[1].keywords = Shader::kDissolveKeyword;  // being painted: another program
    batches.Opaque(items, runs);
    ASSERT_EQ(runs.size(), 2u);
    for (const BatchBuilder::Run& run : runs) {
        // Starts one past the first item, since each item is compared with the first of its run.
        for (std::size_t i = run.first + 1; i < run.first + run.count; ++i)
            EXPECT_EQ(items[i].keywords, items[run.first].keywords);
    }
}

TEST_F(BatchBuilderTest, OpaqueMaterialsThatDifferSplitRuns) {
    const Material plain(*Shader::Find("RoomSurface"));
    Material other = plain;
    other.SetColor("_BaseColor", {0, 0, 0, 1});
    std::vector<DrawItem> items{Item(*cube, plain, 1), Item(*cube, other, 2),
                                Item(*cube, plain, 3)};
    batches.Opaque(items, runs);
    ASSERT_EQ(runs.size(), 2u);
    // The counts must add up to the three items, so none is dropped; which run comes first is left
    // open here.
    EXPECT_EQ(runs[0].count + runs[1].count, 3u);
    for (const BatchBuilder::Run& run : runs) {
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            EXPECT_TRUE(items[i].material->SameUniforms(*items[run.first].material));
        }
    }
}

// Blending needs strict back-to-front order, so equal items only share a
// draw when nothing else lies between them.
TEST_F(BatchBuilderTest, TransparentKeepsDepthOrderAndMergesOnlyNeighbours) {
    const Material face(*Shader::Find("GridFace"));
    Material hovered = face;
    hovered.SetFloat("_Hovered", 1);
    const Material glass(*Shader::Find("Lit"));
    Material clear = glass;
    clear.SetRenderQueue(Shader::kTransparentQueue);
    // Sorted far to near this is quad 8, quad 7, cube 5, quad 3, quad 1. The quads at 8 and 7
    // share a run although one is hovered, and the cube keeps them apart from the quads at 3 and
    // 1, giving counts 2, 1, 2.
    std::vector<DrawItem> items{Item(*quad, face, 3), Item(*quad, hovered, 8),
                                Item(*cube, clear, 5), Item(*quad, face, 1), Item(*quad, face, 7)};
    batches.Transparent(items, runs);

    EXPECT_EQ(Depths(items), (std::vector<float>{8, 7, 5, 3, 1}));
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].count, 2u);
    EXPECT_EQ(runs[1].count, 1u);
    EXPECT_EQ(runs[2].count, 2u);
}

// Items at one distance (a canvas's commands, say) must keep the order they
// were handed in, or what lies on top would change from frame to frame.
TEST_F(BatchBuilderTest, TransparentTiesKeepTheOrderGiven) {
    // Vector elements lie at rising addresses, so the material pointer records the order in which
    // items were handed in.
    const std::vector<Material> faces(40, Material(*Shader::Find("GridFace")));
    std::vector<DrawItem> items;
    for (std::size_t i = 0; i < faces.size(); ++i)
        items.push_back(Item(*quad, faces[i], i % 3 == 0 ? 2.0f : 1.0f));
    batches.Transparent(items, runs);
    for (std::size_t i = 1; i < items.size(); ++i) {
        // Where the depth changes, a new group of ties begins and the addresses may jump back, so
        // only equal depths are compared.
        if (items[i].depth != items[i - 1].depth) continue;
        EXPECT_LT(items[i - 1].material, items[i].material) << "at " << i;
    }
}

TEST_F(BatchBuilderTest, SortingOrderComesBeforeDepth) {
    const Material face(*Shader::Find("GridFace"));
    DrawItem backdrop = Item(*quad, face, 1);
    // By depth alone the item at 1 would be drawn last; its lower sorting order puts it first, and
    // the other two still go 9 then 4.
    backdrop.sortingOrder = -10;
    std::vector<DrawItem> items{Item(*quad, face, 4), backdrop, Item(*quad, face, 9)};
    batches.Transparent(items, runs);
    EXPECT_EQ(Depths(items), (std::vector<float>{1, 9, 4}));
}

}  // namespace
}  // namespace engine
