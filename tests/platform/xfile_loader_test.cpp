/*
 * Loads meshes from .x files held in memory and checks the result, the error reason and the
 * cleanup on failure. The fixtures header writes one text body in binary and compressed forms, and
 * each form must give the same mesh. Loaded runs the loader once and owns what comes back;
 * expectTwoFrameMesh holds the full expectation for the shared fixture. Later tests cover
 * references, material lists and the vertex limit, then damage or cut the files and require a
 * failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3dx_mesh.h"
#include "tests/platform/xfile_fixtures.h"

namespace {

using namespace platform;
using namespace xfile_fixtures;

// Holds the outcome of one load and releases the mesh at the end of its scope. Pass it by
// reference: a copy would release the same mesh a second time.
struct Loaded {
  Result result = RESULT_FAIL;
  Mesh* mesh = nullptr;
  std::vector<MeshMaterial> materials;
  uint32_t materialCount = 0;
  std::string reason;

  // No device is given, since these tests read the mesh's data and draw nothing.
  explicit Loaded(const std::string& bytes) {
    result = loadMeshFromXInMemory(bytes.data(), bytes.size(), MESH_SYSTEMMEM, nullptr, &materials, &materialCount,
                                   &mesh, &reason);
  }
  ~Loaded() {
    if (mesh) mesh->release();
  }
};

// The tolerance allows for rounding as positions and normals pass through the frame transforms.
void expectNear(const Float3& a, const Float3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// The two-frame fixture as the text form reads it: the quad moved by the root
// frame, the triangle scaled and moved by both frames, the quad's material
// first, faces grouped by material.
void expectTwoFrameMesh(const Loaded& loaded) {
  // A failed ASSERT leaves this function, so the mesh is not dereferenced after a failed load.
  ASSERT_EQ(loaded.result, RESULT_OK) << loaded.reason;
  const Mesh& mesh = *loaded.mesh;
  ASSERT_EQ(mesh.vertexCount(), 7u);
  ASSERT_EQ(mesh.faceCount(), 3u);
  const auto& v = mesh.vertices();
  expectNear(v[0].position, {10, 0, 0});
  expectNear(v[2].position, {11, 1, 0});
  expectNear(v[0].normal, {0, 0, -1});
  EXPECT_FLOAT_EQ(v[1].u, 0);
  EXPECT_FLOAT_EQ(v[1].v, 0);
  EXPECT_FLOAT_EQ(v[3].u, 1);
  EXPECT_FLOAT_EQ(v[3].v, 1);
  expectNear(v[4].position, {10, 5, 0});
  // The corner (0, 1, 0) is doubled to y = 2, moved up 5 by the child frame and 10 along x by the
  // root.
  expectNear(v[5].position, {10, 7, 0});
  expectNear(v[6].position, {12, 5, 0});
  // The triangle had no normals: made from its face, clockwise in front.
  expectNear(v[6].normal, {0, 0, -1});

  // The quad is a fan of two triangles.
  std::vector<uint16_t> expected{0, 1, 2, 0, 2, 3, 4, 5, 6};
  EXPECT_EQ(mesh.indices(), expected);
  ASSERT_EQ(mesh.attributeTable().size(), 2u);
  EXPECT_EQ(mesh.attributeTable()[0].faceCount, 2u);
  EXPECT_EQ(mesh.attributeTable()[1].attributeId, 1u);
  EXPECT_EQ(mesh.attributeTable()[1].faceStart, 2u);
  EXPECT_EQ(mesh.attributeTable()[1].vertexStart, 4u);
  EXPECT_EQ(mesh.attributeTable()[1].vertexCount, 3u);

  ASSERT_EQ(loaded.materialCount, 2u);
  ASSERT_EQ(loaded.materials.size(), 2u);
  EXPECT_FLOAT_EQ(loaded.materials[0].material.diffuse.r, 1);
  EXPECT_FLOAT_EQ(loaded.materials[0].material.power, 5);
  // The fixture writes two backslashes in the name; the loader hands back one forward slash.
  EXPECT_EQ(loaded.materials[0].textureFileName, "tex/red.jpg");
  EXPECT_FLOAT_EQ(loaded.materials[1].material.diffuse.b, 1);
  EXPECT_FLOAT_EQ(loaded.materials[1].material.diffuse.a, 0.5f);
  EXPECT_EQ(loaded.materials[1].textureFileName, "");
}

TEST(XFileLoader, EveryFormOfOneMeshLoadsTheSame) {
  const std::string body = TWO_FRAME_BODY;
  // Some binary writers close a string with a 16-bit token, not a 32-bit word.
  std::string shortTerminator = binaryFile(body);
  // The writer ends a string with the word 14 00 00 00. The name takes 7 bytes, so offset 9 is the
  // upper half of that word, and erasing it leaves the 16-bit token 14 00.
  shortTerminator.erase(shortTerminator.find("red.jpg") + 9, 2);
  struct Form {
    const char* name;
    std::string bytes;
  } forms[] = {
      {"text 0303", textFile(body)},
      {"text 0302", textFile(body, "0302")},
      {"binary, 32-bit floats", binaryFile(body, 32)},
      {"binary, 64-bit floats", binaryFile(body, 64)},
      {"binary, short string terminator", shortTerminator},
      {"compressed text", compressedFile(body, "tzip")},
      {"compressed binary", compressedFile(binaryBody(body), "bzip")},
      {"compressed text in one chunk", compressedFile(body, "tzip", 32768)},
  };
  for (const Form& form : forms) {
    // Names the form in any failure raised inside the shared helper.
    SCOPED_TRACE(form.name);
    expectTwoFrameMesh(Loaded(form.bytes));
  }
}

TEST(XFileLoader, TopLevelMeshReferencedByAFrameIsPlacedOnlyThere) {
  // The mesh and the frame share a name, and the reference inside the frame has to find the mesh.
  const std::string file = textFile(R"(
    Mesh Shared { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;; }
    Frame Shared {
      FrameTransformMatrix { 1.0,0.0,0.0,0.0, 0.0,1.0,0.0,0.0, 0.0,0.0,1.0,0.0, 0.0,0.0,3.0,1.0;; }
      { Shared }
    }
    Mesh Loose { 3; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;0.0;0.0;; 1; 3;0,1,2;; }
  )");
  Loaded loaded(file);
  ASSERT_EQ(loaded.result, RESULT_OK) << loaded.reason;
  // Two meshes of three vertices: the referenced one appears once, moved to z = 3 by its frame,
  // and not a second time at the top level. Nine vertices would mean it was placed twice.
  ASSERT_EQ(loaded.mesh->vertexCount(), 6u);
  expectNear(loaded.mesh->vertices()[0].position, {0, 0, 3});
  expectNear(loaded.mesh->vertices()[3].position, {0, 0, 0});
  // Neither mesh has a material list: each gets one default material.
  EXPECT_EQ(loaded.materialCount, 2u);
}

TEST(XFileLoader, ShortMaterialIndexListCoversEveryFace) {
  // Writers put a single index when all faces share it.
  const std::string file = textFile(R"(
    Material A { 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
    Material B { 0.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; }
    Mesh { 4; 0.0;0.0;0.0;, 0.0;1.0;0.0;, 1.0;1.0;0.0;, 1.0;0.0;0.0;;
      2; 3;0,1,2;, 3;0,2,3;;
      MeshMaterialList { 2; 1; 1;; { A } { B } } }
  )");
  Loaded loaded(file);
  ASSERT_EQ(loaded.result, RESULT_OK) << loaded.reason;
  // The list states two materials but a single index, 1, for two faces. Both faces therefore take
  // the second material, while both materials are still returned.
  EXPECT_EQ(loaded.mesh->attributes(), (std::vector<uint32_t>{1, 1}));
  EXPECT_EQ(loaded.materialCount, 2u);
}

TEST(XFileLoader, LargestIndexableMeshLoadsAndOneVertexMoreFails) {
  // Builds a mesh of identical points with a single triangle, so the vertex count is the only
  // thing that varies.
  auto pointCloud = [](int vertices) {
    std::string body = "Mesh {" + std::to_string(vertices) + ";";
    for (int i = 0; i < vertices; ++i) body += "0.0;0.0;0.0;,";
    body += "; 1; 3;0,1,2;; }";
    return textFile(body);
  };
  // Indices are 16 bits wide and reach 65535, which addresses 65536 vertices. One more could not
  // be indexed, and the reason must state the limit.
  Loaded largest(pointCloud(65536));
  EXPECT_EQ(largest.result, RESULT_OK) << largest.reason;
  Loaded tooLarge(pointCloud(65537));
  EXPECT_EQ(tooLarge.result, RESULT_FAIL);
  EXPECT_NE(tooLarge.reason.find("65536"), std::string::npos) << tooLarge.reason;
}

// Replaces the first match. A missing pattern is reported as a test failure; otherwise a changed
// fixture would let a case run on an undamaged file.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(XFileLoader, DamagedFilesFailWithAReason) {
  const std::string body = TWO_FRAME_BODY;
  const std::string binary = binaryFile(body);
  const std::string compressed = compressedFile(body, "tzip");
  std::string hugeList = binary;
  // The pattern is an integer list token followed by a count of 1. Skipping the two token bytes
  // puts the new count, 2147483647, over the old one, far beyond the data that follows.
  hugeList.replace(binary.find(std::string("\x06\x00\x01\x00\x00\x00", 6)) + 2, 4, "\xff\xff\xff\x7f");
  std::string longName = binary;
  // A name is stored as a two-byte token, a four-byte length and its characters. The length
  // therefore starts 4 bytes before the text and the token 6 bytes before it.
  longName.replace(binary.find("Header") - 4, 4, "\xff\xff\xff\x0f");
  std::string unknownToken = binary;
  unknownToken.replace(binary.find("Header") - 6, 2, std::string("\x63\x00", 2));
  std::string badMark = compressed;
  // The compressed header is 16 bytes, then come the total size at 16, the chunk's unpacked size
  // at 20, its packed size at 22, the CK mark at 24 and the deflate data from 26. The edits below
  // rely on these offsets.
  badMark[24] = 'X';
  std::string badDeflate = compressed;
  // A first byte of 0xFF selects deflate's reserved block type, so inflating fails at once.
  for (size_t i = 26; i < 40; ++i) badDeflate[i] = static_cast<char>(0xFF);
  std::string wrongTotal = compressed;
  wrongTotal[16] = static_cast<char>(wrongTotal[16] + 1);
  std::string wrongChunkSize = compressed;
  wrongChunkSize[20] = static_cast<char>(wrongChunkSize[20] - 1);

  std::string nested;
  for (int depth = 0; depth < 100; ++depth) nested += "Frame {";
  // Millions of empty number lists in a row: each is skipped without
  // going deeper into the stack.
  std::string emptyLists = "xof 0303bin 0032";
  // Each entry is an integer list token with a count of zero, six bytes long. The length is
  // explicit because the literal contains zero bytes.
  for (int i = 0; i < 2000000; ++i) emptyLists.append("\x06\x00\x00\x00\x00\x00", 6);

  // Each entry breaks one rule and is otherwise close to a valid file. The label is printed with a
  // failure, since the loop goes on to the next case.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"header only", "xof 0303txt 0032"},
      {"no mark", "xaf 0303txt 0032" + body},
      {"unknown version", "xof 0304txt 0032" + body},
      {"unknown form", "xof 0303zip 0032" + body},
      {"unknown float size", "xof 0303txt 0016" + body},
      {"no mesh", textFile("Header { 1; 0; 1; }")},
      {"vertex count too large", textFile(replaced(body, "  4;\n  0.0", "  5;\n  0.0"))},
      {"huge vertex count", textFile(replaced(body, "  4;\n  0.0", "  4000000000;\n  0.0"))},
      {"negative count", textFile(replaced(body, "  4;\n  0.0", "  -4;\n  0.0"))},
      {"face index out of range", textFile(replaced(body, "4;0,1,2,3;;", "4;0,1,2,9;;"))},
      {"fractional index", textFile(replaced(body, "4;0,1,2,3;;", "4;0,1,2.5,3;;"))},
      {"face of two corners", textFile(replaced(body, "1;\n   3;0,1,2;;", "2;\n   2;0,1;,\n   4;0,1,2,0;;"))},
      {"normal index out of range", textFile(replaced(body, "4;0,0,0,0;;", "4;0,0,0,7;;"))},
      {"normal face of other corners", textFile(replaced(body, "4;0,0,0,0;;", "3;0,0,0;;"))},
      {"texture coordinates too few", textFile(replaced(body, "MeshTextureCoords {\n   4;", "MeshTextureCoords {\n   3;"))},
      {"vertex colour index out of range", textFile(replaced(body, "   0;1.000000;1.000000", "   8;1.000000;1.000000"))},
      {"material index out of range", textFile(replaced(body, "   0;;\n   { Red }", "   3;;\n   { Red }"))},
      {"unknown material", textFile(replaced(body, "{ Red }", "{ Blue }"))},
      {"fewer materials than stated", textFile(replaced(body, "   1;\n   1;\n   0;;\n   { Red }", "   2;\n   1;\n   0;;\n   { Red }"))},
      {"short transform", textFile(replaced(body, "10.000000,0.000000,0.000000,1.000000;;", "10.0;;"))},
      {"unterminated string", textFile(replaced(body, "red.jpg\";", "red.jpg;"))},
      {"unterminated class id", textFile(replaced(body, "0020AF71E433>", "0020AF71E433"))},
      {"stray character", textFile(replaced(body, "Header {", "Header @ {"))},
      {"nested too deeply", textFile(nested)},
      {"binary list count past the end", hugeList},
      {"binary name length past the end", longName},
      {"binary unknown token", unknownToken},
      {"binary run of empty lists", emptyLists},
      {"compressed chunk without its mark", badMark},
      {"compressed chunk garbled", badDeflate},
      {"compressed total size wrong", wrongTotal},
      {"compressed chunk size wrong", wrongChunkSize},
  };
  for (const Case& c : cases) {
    Loaded loaded(c.bytes);
    EXPECT_EQ(loaded.result, RESULT_FAIL) << c.what;
    // A failed load must leave no mesh for the caller to release, and must say why it failed.
    EXPECT_EQ(loaded.mesh, nullptr) << c.what;
    EXPECT_FALSE(loaded.reason.empty()) << c.what;
  }
}

TEST(XFileLoader, EveryTruncationFails) {
  const std::string body = TWO_FRAME_BODY;
  const std::string text = textFile(body);
  // The text form is cut before the brace that closes the root frame. Only whitespace follows that
  // brace, so a cut after it would still be a complete file.
  const std::string forms[] = {
      text.substr(0, text.rfind('}')),  // text cut anywhere before its last brace
      binaryFile(body),
      binaryFile(body, 64),
      compressedFile(body, "tzip"),
      compressedFile(binaryBody(body), "bzip"),
  };
  for (const std::string& file : forms) {
    // Tries every third length from zero and stops at least two bytes short of the full file, so
    // the complete file is not among the cuts.
    for (size_t length = 0; length + 1 < file.size(); length += 3) {
      Loaded loaded(file.substr(0, length));
      ASSERT_EQ(loaded.result, RESULT_FAIL) << "cut at " << length << " of " << file.size();
    }
  }
}

TEST(XFileLoader, MissingFileFails) {
  // Starts as a non-null value that is not dereferenced, so finding null afterwards proves that
  // the loader cleared it.
  Mesh* mesh = reinterpret_cast<Mesh*>(1);
  std::string reason;
  EXPECT_EQ(loadMeshFromX("no/such/file.x", MESH_SYSTEMMEM, nullptr, nullptr, nullptr, &mesh, &reason), RESULT_FAIL);
  EXPECT_EQ(mesh, nullptr);
  // The reason has to name the path that could not be opened.
  EXPECT_NE(reason.find("no/such/file.x"), std::string::npos);
}

}  // namespace
