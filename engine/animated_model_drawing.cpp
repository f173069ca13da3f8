// The bone hierarchy, the skinning of vertices and the conversion of the
// file's strips and fans into one triangle list per mesh.

#include <algorithm>
#include <cstring>

#include "engine/animated_model.h"
#include "engine/animated_model_services.h"
#include "engine/utilities.h"
#include "platform/graphics.h"

namespace {

constexpr double kQuarterTurn = 1.5707963;
constexpr double kThreeQuarterTurn = 4.712389;
constexpr uint32_t kAlphaReference = 31;
constexpr uint32_t kTgaSourceBlend = 14;  // names no factor of the device; it acts as ONE
constexpr platform::Color32 kOpaqueWhite = 0xFFFFFFFF;

// The bytes are copied straight into the vertex buffer, so the order of the fields must match
// FVF_POSITION_COLOR_UV: 12 bytes of position, 4 of colour and 8 of texture coordinates.
struct ScratchVertex {
  float x, y, z;
  platform::Color32 color;
  float u, v;
};
static_assert(sizeof(ScratchVertex) == MODEL_VERTEX_STRIDE);

// Working storage shared by every model, used by one model at a time, so a
// frame allocates nothing.
BoneMatrix boneTransforms[MODEL_MAX_BONES];
Quaternion poseQuaternions[MODEL_MAX_BLENDS][MODEL_MAX_BONES];
Vec3 posePositions[MODEL_MAX_BLENDS][MODEL_MAX_BONES];
Vec3 transformedVertices[MODEL_MAX_VERTICES];
ScratchVertex vertexScratch[MODEL_MAX_RUN_VERTICES];

const std::vector<uint8_t> kNoImage;

void writeTriangle(uint8_t* out, const ScratchVertex& a, const ScratchVertex& b, const ScratchVertex& c) {
  std::memcpy(out, &a, MODEL_VERTEX_STRIDE);
  std::memcpy(out + MODEL_VERTEX_STRIDE, &b, MODEL_VERTEX_STRIDE);
  std::memcpy(out + 2 * MODEL_VERTEX_STRIDE, &c, MODEL_VERTEX_STRIDE);
}

// Writes the triangles of one strip or fan of `n` scratch vertices, at most
// `room` of them; returns how many were written.
uint32_t writeRunTriangles(uint8_t* out, bool fan, uint32_t n, uint32_t room) {
  uint32_t written = 0;
  auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
    // Triangles past the room are dropped, so a run never writes beyond the locked range.
    if (written == room) return;
    writeTriangle(out + size_t(written) * MODEL_TRIANGLE_BYTES, vertexScratch[a], vertexScratch[b], vertexScratch[c]);
    ++written;
  };
  if (n < 3) return 0;
  // A run of n corners gives n - 2 triangles. For 5 corners, a fan yields (2,1,0), (3,2,0),
  // (4,3,0), and a strip yields (2,1,0), (4,3,2), then (3,1,2). The swapped corners of the odd
  // triangle keep it facing the same way.
  if (fan) {
    for (uint32_t k = 1; k + 1 < n; ++k) emit(k + 1, k, 0);
  } else {
    // Even corners first, then odd ones, each keeping the strip's winding.
    for (uint32_t k = 2; k < n; k += 2) emit(k, k - 1, k - 2);
    for (uint32_t k = 3; k < n; k += 2) emit(k, k - 2, k - 1);
  }
  return written;
}

}  // namespace

void AnimatedModel::setUpBones() {
  if (!header) return;
  const auto& sequences = header->sequences;
  if (sequences.empty()) return;
  // The repaired index is written back before animationData is called, because that method reads
  // the same field and would return no image for a bad one.
  if (sequence < 0 || size_t(sequence) >= sequences.size()) sequence = 0;
  const ModelSequence& s = sequences[size_t(sequence)];
  const size_t boneCount = header->bones.size();

  ModelAnimationData anim = animationData();
  ModelImageView view(anim.image ? anim.image->image : kNoImage);
  // Each blend has a full set of bone records, and the sets follow one another, so blend 2 starts
  // two blocks after the sequence's offset.
  const size_t block = boneCount * MODEL_ANIMATION_RECORD_SIZE;
  poseBones(posePositions[0], poseQuaternions[0], s, view, anim.offset, frameTime);
  if (s.blendCount == 2 || s.blendCount == 4) {
    poseBones(posePositions[1], poseQuaternions[1], s, view, anim.offset + block, frameTime);
    blendPoses(poseQuaternions[0], posePositions[0], poseQuaternions[1], posePositions[1], blending[0] / 255.0f,
               boneCount);
  }
  // Four blends form a two-by-two grid: blending[0] mixes within each pair and blending[1] mixes
  // the two results. With settings 51 and 204 the weights are 0.2 and 0.8, so pose 3 contributes
  // 0.16 of a position. Other blend counts use the first pose alone.
  if (s.blendCount == 4) {
    poseBones(posePositions[2], poseQuaternions[2], s, view, anim.offset + 2 * block, frameTime);
    poseBones(posePositions[3], poseQuaternions[3], s, view, anim.offset + 3 * block, frameTime);
    blendPoses(poseQuaternions[2], posePositions[2], poseQuaternions[3], posePositions[3], blending[0] / 255.0f,
               boneCount);
    blendPoses(poseQuaternions[0], posePositions[0], poseQuaternions[2], posePositions[2], blending[1] / 255.0f,
               boneCount);
  }

  // A parent must come before its children in the list, because its finished matrix is read from
  // the shared array; a later parent would supply one left from an earlier call.
  for (size_t i = 0; i < boneCount; ++i) {
    BoneMatrix local;
    quaternionToMatrix(poseQuaternions[0][i], local);
    const Vec3& p = posePositions[0][i];
    local[0][3] = p.x;
    local[1][3] = p.y;
    local[2][3] = p.z;
    const int parent = header->bones[i].parent;
    if (parent >= 0) {
      concatBoneMatrices(boneTransforms[parent], local, boneTransforms[i]);
      continue;
    }
    // The root: stand the model's z-up space upright with a quarter turn of
    // the frame about its own right axis, apply the frame's orientation, and
    // turn the frame on round to where it was.
    frame.rotate(frame.right.x, frame.right.y, frame.right.z, kQuarterTurn);
    frame.updateOrientation();
    // Matrix4 is indexed from 1 and holds translation in row 4, whereas a BoneMatrix is indexed
    // from 0 and holds it in column 3. The rotation is therefore transposed on the way in and
    // again on the way out.
    Matrix4 rows;
    rows.zero();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) rows.m[c + 1][r + 1] = local[r][c];
    rows.m[4][1] = local[0][3];
    rows.m[4][2] = local[1][3];
    rows.m[4][3] = local[2][3];
    rows.m[4][4] = 1;
    const Matrix4 turned = rows.multiply(frame.orientation);
    BoneMatrix& out = boneTransforms[i];
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) out[r][c] = float(turned.m[c + 1][r + 1]);
    // The root's position is taken from the pose with y and z exchanged, so (1, 2, 3) becomes (1,
    // 3, 2) and the file's z becomes the height. The frame's position is added later, per vertex.
    out[0][3] = p.x;
    out[1][3] = p.z;
    out[2][3] = p.y;
    frame.rotate(frame.right.x, frame.right.y, frame.right.z, kThreeQuarterTurn);
  }
}

void AnimatedModel::setUpBodyPart(int part) {
  // Cleared first, so that each early return leaves no model and drawBodyPart skips the part.
  currentModel = nullptr;
  if (!header || header->bodyParts.empty()) return;
  const auto& parts = header->bodyParts;
  if (part < 0 || size_t(part) >= parts.size()) part = 0;
  const ModelBodyPart& bodyPart = parts[size_t(part)];
  if (bodyPart.models.empty()) return;
  const int base = bodyPart.base > 0 ? bodyPart.base : 1;
  const int count = int(bodyPart.models.size());
  // One bodyNumber holds a choice for each part, and dividing by the part's base extracts its
  // share. With base 2 and 3 models, 5 gives 5 / 2 = 2, the third model. The added count keeps
  // negative numbers in range: -4 gives model 1.
  const int index = ((bodyNumber / base) % count + count) % count;
  currentModel = &bodyPart.models[size_t(index)];
}

void AnimatedModel::drawBodyPart(platform::Device* device) {
  if (!currentModel || !textureHeader || !device) return;
  const ModelFile& textures = *textureHeader;
  int row = 0;
  if (skinNumber > 0 && skinNumber < textures.skinFamilyCount) row = skinNumber;
  // The skin table is stored row after row, one row per family. With 5 references in a row, family
  // 2 starts at entry 10. An unusable skinNumber falls back to row 0.
  const size_t skinRow = size_t(row) * size_t(std::max(textures.skinReferenceCount, 0));

  const ModelRecord& model = *currentModel;
  const size_t vertexCount = std::min(model.vertices.size(), size_t(MODEL_MAX_VERTICES));
  for (size_t v = 0; v < vertexCount; ++v) {
    const ModelPoint& point = model.vertices[v];
    // Uses the bone matrices left by setUpBones, which must have run for this same model since the
    // array is shared by all of them.
    transformByBoneMatrix(Vec3(point.x, point.y, point.z), boneTransforms[model.vertexBones[v]],
                          transformedVertices[v]);
  }

  const uint32_t capacity = vertexBuffer ? vertexBuffer->length() / MODEL_TRIANGLE_BYTES : 0;
  // Each body part starts filling the buffer from triangle 0 again, which is why the buffer is
  // sized for the largest single model and not for the sum of the parts.
  uint32_t written = 0;
  for (const ModelMesh& mesh : model.meshes) {
    // Skin references and the skin table were checked when the files loaded.
    const size_t skinIndex = skinRow + size_t(mesh.skinReference);
    const ModelTexture* texture = nullptr;
    if (skinIndex < textures.skins.size() && size_t(textures.skins[skinIndex]) < textures.textures.size())
      texture = &textures.textures[size_t(textures.skins[skinIndex])];
    if (!texture) continue;
    const float invWidth = 1.0f / float(texture->width > 0 ? texture->width : 1);
    const float invHeight = 1.0f / float(texture->height > 0 ? texture->height : 1);

    // The meshes of a part are packed one behind another, and this marks where the current one
    // begins. A hidden texture, a full buffer or a failed lock leaves `written` equal to it, so
    // the mesh draws no triangles.
    const uint32_t first = written;
    if (!(texture->flags & MODEL_TEXTURE_HIDDEN) && written < capacity) {
      uint8_t* out = nullptr;
      const uint32_t room = std::min(mesh.commandTriangles, capacity - written);
      if (room > 0 && platform::succeeded(vertexBuffer->lock(first * MODEL_TRIANGLE_BYTES,
                                                             room * MODEL_TRIANGLE_BYTES, &out, 0))) {
        uint32_t meshWritten = 0;
        for (const ModelTriangleRun& run : mesh.runs) {
          for (uint32_t i = 0; i < run.count; ++i) {
            const ModelCommandVertex& c = mesh.commandVertices[run.first + i];
            const Vec3 p = transformedVertices[size_t(c.vertex)] + frame.position;
            // The file gives texture coordinates in texels, so they are divided by the texture's
            // size: 64 on a texture 128 wide becomes 0.5.
            vertexScratch[i] = {p.x, p.y, p.z, kOpaqueWhite, c.s * invWidth, c.t * invHeight};
          }
          meshWritten += writeRunTriangles(out + size_t(meshWritten) * MODEL_TRIANGLE_BYTES, run.fan, run.count,
                                           room - meshWritten);
        }
        vertexBuffer->unlock();
        written += meshWritten;
      }
    }

    device->setRenderState(platform::RS_ALPHATESTENABLE, 0);
    device->setRenderState(platform::RS_ALPHABLENDENABLE, 0);
    device->setRenderState(platform::RS_SHADEMODE, platform::SHADE_GOURAUD);
    device->setTextureStageState(0, platform::TSS_COLOROP, platform::TOP_SELECTARG1);
    std::string extension;
    fileExtension(texture->name, extension);
    // Only these two spellings match; "Tga" is drawn like other textures. The block's colour
    // stage, fog and lighting settings are still in force at the draw below.
    if (extension == "TGA" || extension == "tga") {
      device->setRenderState(platform::RS_ALPHAREF, kAlphaReference);
      device->setRenderState(platform::RS_ALPHATESTENABLE, 1);
      device->setRenderState(platform::RS_ALPHABLENDENABLE, 1);
      device->setRenderState(platform::RS_SRCBLEND, kTgaSourceBlend);
      device->setRenderState(platform::RS_DESTBLEND, platform::BLEND_INVDESTALPHA);
      device->setRenderState(platform::RS_FOGENABLE, 0);
      device->setRenderState(platform::RS_LIGHTING, 0);
      device->setTextureStageState(0, platform::TSS_COLOROP, platform::TOP_BLENDFACTORALPHA);
      device->setTextureStageState(0, platform::TSS_ALPHAOP, platform::TOP_MODULATE);
      device->setRenderState(platform::RS_ALPHAFUNC, platform::CMP_GREATEREQUAL);
    }
    device->setTextureStageState(0, platform::TSS_MIPFILTER, platform::TEXF_LINEAR);
    device->setTextureStageState(0, platform::TSS_MINFILTER, platform::TEXF_LINEAR);
    device->setTextureStageState(0, platform::TSS_MAGFILTER, platform::TEXF_LINEAR);
    // The alpha test and blending of a ".tga" go off again before the draw;
    // the mesh draws rely on the other states staying set.
    device->setRenderState(platform::RS_ALPHATESTENABLE, 0);
    device->setRenderState(platform::RS_ALPHABLENDENABLE, 0);
    device->setRenderState(platform::RS_ZWRITEENABLE, 1);
    device->setRenderState(platform::RS_ZENABLE, 1);

    platform::Texture* bound = modelTextureNamed(texture->name, drawTextures_, drawTextureCount_);
    device->setTexture(0, bound);
    noteBoundTexture(bound);
    device->setVertexShader(platform::FVF_POSITION_COLOR_UV);
    device->setStreamSource(0, vertexBuffer, MODEL_VERTEX_STRIDE);
    // The start is counted in vertices and the length in triangles: with first 10 and written 14,
    // drawing starts at vertex 30 and covers 4 triangles.
    device->drawPrimitive(platform::PRIMITIVE_TRIANGLE_LIST, 3 * first, written - first);
  }
}

void AnimatedModel::drawModel(platform::Device* device) {
  if (!header || header->bodyParts.empty()) return;
  // One pose serves all the parts, so the bones are computed once, before the loop. Afterwards
  // currentModel stays at the last part's choice.
  setUpBones();
  for (size_t part = 0; part < header->bodyParts.size(); ++part) {
    setUpBodyPart(int(part));
    drawBodyPart(device);
  }
}

void AnimatedModel::draw(platform::Device* device, platform::Texture* const* textures, int count) {
  if (!visible) return;
  // The table is kept by pointer and not copied, so it must stay valid while drawBodyPart looks up
  // textures by name. A direct call to drawModel uses the table of the last draw.
  drawTextures_ = textures;
  drawTextureCount_ = count;
  drawModel(device);
}
