/*
 * Covers what batching and program sharing rely on in Shader and Material. The shader tests check
 * property ids, lookup by name and when two shaders count as the same program. The material tests
 * check which values switch keywords on, what unset values read as, and that copies do not share
 * state. They also separate per-instance values, which leave SameUniforms and UniformHash
 * unchanged, from shader-wide ones, which change both, and check the order in which instance
 * values are written.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"

namespace engine {
namespace {

const Shader& GridFace() {
    return *Shader::Find("GridFace");
}

TEST(Shader, PropertyIdsAreStablePerName) {
    const int dissolve = Shader::PropertyToID("_Dissolve");
    // The name is put together at run time, so the id must depend on the characters and not on the
    // address of a literal.
    EXPECT_EQ(Shader::PropertyToID(std::string("_Dis") + "solve"), dissolve);
    EXPECT_NE(Shader::PropertyToID("_Hovered"), dissolve);
    EXPECT_NE(Shader::PropertyToID("_Enabled"), Shader::PropertyToID("_enabled"));
}

TEST(Shader, EveryBuiltInIsFoundByName) {
    for (const char* name : {"Lit", "GridFace", "RoomSurface", "Sprite", "Unlit/UI"}) {
        const Shader* shader = Shader::Find(name);
        // Stops here on a null result, as the next line dereferences it.
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->Name(), name);
    }
    EXPECT_EQ(Shader::Find("Standard"), nullptr);
}

TEST(Shader, OnlySameSourcesAndPropertiesMakeTheSameProgram) {
    const Shader& sprite = *Shader::Find("Sprite");
    // The copy has its own name as well as another culling flag and must still match, so neither
    // is part of the program's identity.
    Shader::Definition copy{"Copy",
                            sprite.VertexSource(),
                            sprite.FragmentSource(),
                            sprite.RenderQueue(),
                            true,  // culling is draw state, not the program's
                            sprite.Properties(),
                            sprite.Keywords()};
    // Each variant below starts from `copy` and changes one thing, so a mismatch in the table has
    // a single cause.
    Shader::Definition otherDefault = copy;
    otherDefault.properties[0].defaultValue = {1, 0, 0, 1};
    Shader::Definition otherSlot = copy;
    otherSlot.properties[0].instanceSlot = -1;
    Shader::Definition fewerKeywords = copy;
    fewerKeywords.keywords = 0;
    Shader::Definition fewerProperties = copy;
    fewerProperties.properties.pop_back();
    // The table refers to these by index and holds references to them, so the order matters and
    // the array must outlive the table.
    const Shader shaders[] = {Shader(copy), Shader(otherDefault), Shader(otherSlot),
                              Shader(fewerKeywords), Shader(fewerProperties)};
    struct Case {
        const char* name;
        const Shader& a;
        const Shader& b;
        bool same;
    };
    const Case cases[] = {
        {"sprites and canvases", sprite, *Shader::Find("Unlit/UI"), true},
        {"a copy of one's own", shaders[0], sprite, true},
        {"another default", shaders[1], sprite, false},
        {"another instance slot", shaders[2], sprite, false},
        {"fewer keywords", shaders[3], sprite, false},
        {"fewer properties", shaders[4], sprite, false},
        {"one vertex stage, other fragments", *Shader::Find("Lit"), *Shader::Find("RoomSurface"),
         false},
    };
    // Asked both ways round, since the answer must not depend on which shader is on the left.
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.SameProgram(c.b), c.same) << c.name;
        EXPECT_EQ(c.b.SameProgram(c.a), c.same) << c.name;
    }
}

TEST(Material, ValuesTurnOnOnlyTheKeywordsItsShaderHas) {
    const int mainTexture = Shader::PropertyToID("_MainTex");
    const auto texture = std::make_shared<Image>(1, 1, Color{1, 1, 1, 1});
    struct Case {
        const char* name;
        const char* shader;
        float dissolve;
        bool textured;
        unsigned keywords;
    };
    // The dissolve keyword is on only part way: RoomSurface has it at 0.5 but not at 0 or 1, so a
    // finished wall goes back to the program without it. Values and textures the shader has no
    // keyword for leave the mask at 0.
    const Case cases[] = {
        {"plain", "Lit", 0.0f, false, 0},
        {"textured", "Lit", 0.0f, true, Shader::kMainTextureKeyword},
        {"dissolve the shader lacks", "Lit", 0.5f, false, 0},
        {"texture the shader ignores", "GridFace", 0.0f, true, 0},
        {"textured sprite", "Sprite", 0.0f, true, Shader::kMainTextureKeyword},
        {"bare", "RoomSurface", 0.0f, false, 0},
        {"being painted", "RoomSurface", 0.5f, false, Shader::kDissolveKeyword},
        {"painted", "RoomSurface", 1.0f, true, Shader::kMainTextureKeyword},
    };
    for (const Case& c : cases) {
        Material material(*Shader::Find(c.shader));
        material.SetFloat("_Dissolve", c.dissolve);
        if (c.textured) material.SetTexture(mainTexture, texture);
        EXPECT_EQ(material.Keywords(), c.keywords) << c.name;
    }
}

TEST(Material, UnsetValuesReadAsTheShadersDefaults) {
    const Material face(GridFace());
    EXPECT_EQ(face.GetFloat("_Enabled"), 1.0f);
    EXPECT_EQ(face.GetFloat("_CanPlace"), 1.0f);
    EXPECT_EQ(face.GetFloat("_Hovered"), 0.0f);
    // A name the shader does not declare reads as 0 instead of failing.
    EXPECT_EQ(face.GetFloat("_NoSuchProperty"), 0.0f);
    EXPECT_TRUE(face.Transparent());
    EXPECT_FALSE(Material(*Shader::Find("Lit")).Transparent());
    EXPECT_EQ(face.GetTexture(Shader::PropertyToID("_MainTex")), nullptr);
}

TEST(Material, CopiesAreIndependent) {
    Material shared(*Shader::Find("RoomSurface"), "02 Right wall");
    shared.SetFloat("_Dissolve", 0.25f);
    // The copy is taken after the first value is set, so it starts from 0.25 and both sides can
    // then be checked for leaks.
    Material own = shared;
    own.SetFloat("_Dissolve", 0.75f);
    EXPECT_EQ(shared.GetFloat("_Dissolve"), 0.25f);
    EXPECT_EQ(own.GetFloat("_Dissolve"), 0.75f);
    EXPECT_EQ(own.Name(), "02 Right wall");
}

// Per-instance values (the face flags, the main colour) may differ inside a
// batch; anything else must split it.
TEST(Material, OnlyShaderWideValuesSplitABatch) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*change)(Material&);
        bool same;
    };
    // A value the shader does not declare keeps the batch whole, as it cannot affect what is
    // drawn. Changing the shader splits it even with no value touched.
    const Case cases[] = {
        {"flags",
         [](Material& m) {
             m.SetFloat("_Hovered", 1);
             m.SetFloat("_Enabled", 0.3f);
         },
         true},
        {"main colour",
         [](Material& m) {
             m.SetColor({0.1f, 0.2f, 0.3f, 1});
         },
         true},
        {"blocked colour",
         [](Material& m) {
             m.SetColor("_BlockedColor", {0, 0, 1, 1});
         },
         false},
        {"undeclared value", [](Material& m) { m.SetFloat("_Glossiness", 1); }, true},
        {"shader", [](Material& m) { m.SetShader(*Shader::Find("Lit")); }, false},
    };
    for (const Case& c : cases) {
        // A new pair for each case, so one change cannot carry over into the next.
        const Material base(GridFace());
        Material changed(GridFace());
        (void)changed.UniformHash();  // a cached hash must not hide the change
        c.change(changed);
        EXPECT_EQ(base.SameUniforms(changed), c.same) << c.name;
        // Sorting by the hash is what brings equal materials next to each other.
        EXPECT_EQ(base.UniformHash() == changed.UniformHash(), c.same) << c.name;
    }

    Material textured(*Shader::Find("Lit"));
    const Material plain(*Shader::Find("Lit"));
    (void)textured.UniformHash();
    textured.SetTexture(Shader::PropertyToID("_MainTex"), std::make_shared<Image>(2, 2));
    EXPECT_FALSE(textured.SameUniforms(plain));
}

TEST(Material, InstanceValuesCarryColourAndFaceFlags) {
    Material face(GridFace());
    face.SetColor({0.1f, 0.2f, 0.3f, 0.4f});
    face.SetFloat("_Enabled", 0.5f);
    face.SetFloat("_Hovered", 1.0f);
    face.SetFloat("_CanPlace", 0.0f);
    face.SetFloat("_NotEmpty", 1.0f);
    float values[Shader::kInstanceFloats];
    face.WriteInstanceValues(values);
    // The colour fills the first four floats, followed by enabled, hovered, can place and not
    // empty, whatever order they were set in.
    EXPECT_EQ(std::vector<float>(values, values + 8),
              (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 1, 0, 1}));

    const Material lit(*Shader::Find("Lit"));
    lit.WriteInstanceValues(values);
    // The array still holds the face's values from above, so the four trailing zeros show that Lit
    // overwrites the flag floats instead of leaving them. The colour comes out as white, the
    // default.
    EXPECT_EQ(std::vector<float>(values, values + 8), (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace engine
