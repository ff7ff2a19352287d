// The store's look without a GPU: textures made in code, their descriptions,
// the graphics settings and what the renderer reads from the scene.
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>

#include "platform/window/Lighting.h"
#include "platform/window/Matrix4.h"
#include "platform/window/MeshRenderer.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/TextureArt.h"
#include "platform/window/Textures.h"
#include "tests/window/WindowWorld.h"

using namespace Engine;

namespace {

constexpr int kSize = 64;

float Luma(const std::vector<uint8_t>& px, int x, int y) {
  const uint8_t* p = &px[(size_t(y) * kSize + size_t(x)) * 4];
  return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.f;
}

// Mean brightness step across the wrap seam (last column to the first, last
// row to the first) and between neighbours inside.
void SeamAndInside(const std::vector<uint8_t>& px, float& seam, float& inside) {
  seam = inside = 0;
  for (int i = 0; i < kSize; ++i) {
    seam += std::fabs(Luma(px, kSize - 1, i) - Luma(px, 0, i)) + std::fabs(Luma(px, i, kSize - 1) - Luma(px, i, 0));
    for (int j = 1; j < kSize; ++j)
      inside += std::fabs(Luma(px, j, i) - Luma(px, j - 1, i)) + std::fabs(Luma(px, i, j) - Luma(px, i, j - 1));
  }
  seam /= float(2 * kSize);
  inside /= float(2 * kSize * (kSize - 1));
}

// The UI's font, baked the way the window bakes it, or null where it is not installed.
struct Font {
  ImFontAtlas Atlas;
  GlyphAtlas Glyphs;
  Font() {
    const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(path)) return;
    Glyphs.Font = Atlas.AddFontFromFileTTF(path, 40.f);
    unsigned char* alpha = nullptr;
    Atlas.GetTexDataAsAlpha8(&alpha, &Glyphs.Width, &Glyphs.Height);
    Glyphs.Alpha = alpha;
  }
};

TEST(Textures, OneIdPerDescription) {
  const int a = Textures::Label("Cereal", {1, 0.5f, 0, 1}, {0, 0, 0, 1}, 0.6f);
  EXPECT_EQ(Textures::Label("Cereal", {1, 0.5f, 0, 1}, {0, 0, 0, 1}, 0.6f), a);
  EXPECT_NE(Textures::Label("Cereal", {1, 0.5f, 0, 1}, {1, 1, 1, 1}, 0.6f), a) << "another ink is another picture";
  EXPECT_NE(Textures::Sign("Cereal", {1, 0.5f, 0, 1}, {0, 0, 0, 1}, 0.6f), a);
  EXPECT_EQ(Textures::Plain(Surface::Wood), Textures::Plain(Surface::Wood));
  EXPECT_LT(a, Textures::Count());
  EXPECT_EQ(Textures::Recipe(a).Text, "Cereal");
  EXPECT_FLOAT_EQ(Textures::Recipe(Textures::Label("Odd", {}, {}, -3)).Aspect, 1) << "a senseless aspect reads as square";
}

TEST(TextureArt, TiledSurfacesHaveNoSeam) {
  for (Surface s : {Surface::Wood, Surface::FloorTiles, Surface::Paint, Surface::Metal}) {
    std::vector<uint8_t> px;
    PaintTexture(Textures::Recipe(Textures::Plain(s)), kSize, {}, px);
    ASSERT_EQ(px.size(), size_t(kSize * kSize * 4));
    float seam, inside;
    SeamAndInside(px, seam, inside);
    // Grout and plank seams are drawn on both edges, so the wrap looks like any other step.
    EXPECT_LT(seam, 2.5f * inside + 0.03f) << "surface " << int(s);
  }
}

// Dark texels in the label's band, where the name goes.
int InkInBand(const std::vector<uint8_t>& px) {
  int n = 0;
  for (int y = int(kSize * 0.3f); y < int(kSize * 0.7f); ++y)
    for (int x = 0; x < kSize; ++x) n += Luma(px, x, y) < 0.4f;
  return n;
}

TEST(TextureArt, LabelsCarryTheNameInsideTheirFace) {
  Font font;
  if (!font.Glyphs.Font) GTEST_SKIP() << "no DejaVu font";
  const Color orange{0.9f, 0.64f, 0.24f, 1}, ink{0.1f, 0.1f, 0.1f, 1};
  std::vector<uint8_t> named, blank, wide;
  PaintTexture(Textures::Recipe(Textures::Label("Cereal", orange, ink, 1)), kSize, font.Glyphs, named);
  PaintTexture(Textures::Recipe(Textures::Label("", orange, ink, 1)), kSize, font.Glyphs, blank);
  EXPECT_EQ(InkInBand(blank), 0);
  EXPECT_GT(InkInBand(named), kSize) << "the name is written on the band";
  // On a face a third as wide as tall the letters are drawn wider (they look right once
  // squeezed onto it) and shrink to stay inside.
  PaintTexture(Textures::Recipe(Textures::Label("Frozen Pizza", orange, ink, 0.3f)), kSize, font.Glyphs, wide);
  EXPECT_GT(InkInBand(wide), 0);
  for (int y = int(kSize * 0.3f); y < int(kSize * 0.7f); ++y)
    for (int x : {0, kSize - 1}) EXPECT_GT(Luma(wide, x, y), 0.4f) << "text runs off the face at row " << y;
  // Without a font the picture is still made, only without its words.
  std::vector<uint8_t> noFont;
  PaintTexture(Textures::Recipe(Textures::Label("Cereal", orange, ink, 1)), kSize, {}, noFont);
  EXPECT_EQ(InkInBand(noFont), 0);
}

// A wide sign cut into strips: one strip is the whole sign as before, and the
// letters and the frame run on across every cut.
TEST(TextureArt, ASignCutIntoStripsReadsOnAcrossEveryCut) {
  Font font;
  if (!font.Glyphs.Font) GTEST_SKIP() << "no DejaVu font";
  const Color blue{0.12f, 0.44f, 0.7f, 1}, cream{1, 0.96f, 0.84f, 1};
  std::vector<uint8_t> whole, one;
  PaintTexture(Textures::Recipe(Textures::Sign("GROCERY", blue, cream, 5.6f)), kSize, font.Glyphs, whole);
  PaintTexture(Textures::Recipe(Textures::SignPart("GROCERY", blue, cream, 5.6f, 0, 1)), kSize, font.Glyphs, one);
  EXPECT_EQ(one, whole);
  EXPECT_NE(Textures::SignPart("GROCERY", blue, cream, 5.6f, 0, 6), Textures::SignPart("GROCERY", blue, cream, 5.6f, 1, 6));
  EXPECT_FLOAT_EQ(Textures::Recipe(Textures::SignPart("GROCERY", blue, cream, 5.6f, 2, 6)).Aspect, 5.6f / 6);

  constexpr int kParts = 6;
  std::vector<std::vector<uint8_t>> strip(kParts);
  for (int i = 0; i < kParts; ++i)
    PaintTexture(Textures::Recipe(Textures::SignPart("GROCERY", blue, cream, 5.6f, i, kParts)), kSize, font.Glyphs,
                 strip[size_t(i)]);
  int inkAcrossCuts = 0;
  for (int i = 0; i + 1 < kParts; ++i) {
    float step = 0, inside = 0;
    for (int y = 0; y < kSize; ++y) {
      const float left = Luma(strip[size_t(i)], kSize - 1, y), right = Luma(strip[size_t(i + 1)], 0, y);
      step += std::fabs(left - right);
      inside += std::fabs(Luma(strip[size_t(i)], kSize - 1, y) - Luma(strip[size_t(i)], kSize - 2, y));
      inkAcrossCuts += left > 0.7f && right > 0.7f;
    }
    EXPECT_LT(step, 2.5f * inside + 0.05f * kSize) << "a step at the cut after strip " << i;
  }
  EXPECT_GT(inkAcrossCuts, 0) << "some letter is cut, and carries on into the next strip";
  // Together the strips hold the name once: as much light ink on the blue as the whole sign
  // painted six times as wide (the end strips hold only the board and its frame).
  auto ink = [](const std::vector<uint8_t>& px) {
    int n = 0;
    for (int y = int(kSize * 0.2f); y < int(kSize * 0.8f); ++y)
      for (int x = 0; x < kSize; ++x) n += Luma(px, x, y) > 0.7f;
    return n;
  };
  int inStrips = 0;
  for (const auto& px : strip) inStrips += ink(px);
  EXPECT_NEAR(float(inStrips), float(kParts * ink(whole)), 0.25f * float(kParts * ink(whole)));
}

TEST(Graphics, SettingsClampToWhatTheRendererOffers) {
  const struct {
    int Asked, Kept;
  } samples[] = {{-5, Graphics::kAutoMultisampling}, {0, 0}, {1, 0}, {3, 2}, {4, 4}, {6, 4}, {16, 8}};
  for (auto c : samples) {
    Graphics::SetMultisampling(c.Asked);
    EXPECT_EQ(Graphics::Multisampling(), c.Kept) << c.Asked;
  }
  Graphics::SetMultisampling(Graphics::kAutoMultisampling);
  ShadowQuality q = ShadowQuality::Off;
  for (ShadowQuality want : {ShadowQuality::Off, ShadowQuality::Low, ShadowQuality::High}) {
    ASSERT_TRUE(Graphics::ParseShadows(Graphics::ShadowsName(want), q));
    EXPECT_EQ(q, want);
  }
  const struct {
    float Asked, Kept;
  } details[] = {{0.1f, 0.25f}, {0.5f, 0.5f}, {3, 1}, {std::nanf(""), 1}};
  for (auto c : details) {
    Graphics::SetSoftwareDetail(c.Asked);
    EXPECT_FLOAT_EQ(Graphics::SoftwareDetail(), c.Kept) << c.Asked;
  }
  Graphics::SetSoftwareDetail(Graphics::kDefaultSoftwareDetail);
  EXPECT_FALSE(Graphics::ParseShadows("ultra", q));
  EXPECT_FALSE(Graphics::ParseShadows("", q));
}

TEST(Matrix4Test, OrthographicMapsTheBoxToClipSpace) {
  const Matrix4 m = Matrix4::Orthographic(10, 5, 1, 21);
  const Vector3 corner = m.MultiplyPoint({10, -5, 21}), nearCentre = m.MultiplyPoint({0, 0, 1});
  EXPECT_NEAR(corner.x, 1, 1e-5);
  EXPECT_NEAR(corner.y, -1, 1e-5);
  EXPECT_NEAR(corner.z, 1, 1e-5);
  EXPECT_NEAR(nearCentre.z, -1, 1e-5);
}

class LookWorld : public WindowWorld {};

TEST_F(LookWorld, TheSunIsTheFirstDirectionalLight) {
  GameObject* lamp = GameObject::Create("Lamp");
  auto* point = lamp->AddComponent<Light>();
  point->Type = LightType::Point;
  EXPECT_EQ(Light::Main(), nullptr) << "a lamp is not a sun";
  GameObject* sun = GameObject::Create("Sun");
  auto* dir = sun->AddComponent<Light>();
  EXPECT_EQ(Light::Main(), dir);
  EXPECT_EQ(Light::AllEnabled().size(), 2u);
}

TEST_F(LookWorld, CopiesKeepTexturesAndShadowCasting) {
  GameObject* shape = GameObject::Create("Shape");
  auto* r = shape->AddComponent<MeshRenderer>(PrimitiveType::Cube,
                                              Material().WithTexture(Textures::Plain(Surface::FloorTiles), 0.4f));
  r->CastShadows = false;
  GameObject* copy = Instantiate(shape);
  auto* c = copy->GetComponent<MeshRenderer>();
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->CastShadows);
  EXPECT_EQ(c->GetMaterial().Texture, Textures::Plain(Surface::FloorTiles));
  EXPECT_FLOAT_EQ(c->GetMaterial().TextureTiling, 0.4f);
}

}  // namespace
