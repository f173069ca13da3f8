/*
 * Creates the sights and sounds of hits and kills. Sprites and fragments are allocated here and
 * pushed straight onto global lists. The pointer throwFragment returns is for adjusting the
 * fragment, not for deleting it, as the removal pass does that.
 */
#include "game/world_effects.h"

#include "engine/sound_manager.h"
#include "engine/sprite_effect.h"
#include "engine/utilities.h"
#include "game/debris.h"
#include "game/game_application.h"
#include "game/object_lists.h"
#include "shell/options.h"

namespace {

constexpr int BLEND_SRCALPHA = 5;
constexpr int BLEND_ONE = 2;
constexpr int TOP_SELECTARG1 = 2;

}  // namespace

void playWorldSound(const std::string& name) {
  if (!options.soundOn) return;
  // Maps a level of 0 to 100 onto hundredths of a decibel: 100 gives 0, 70 gives -3000 and 0 gives
  // -10000, which is silence.
  soundManager.play(name, 0, (float(application.soundLevel) - 100) * 100);
}

void addHitSpark(const Vec3& at, float halfWidth, float halfHeight) {
  looseEffects.push_back(new SpriteEffect(at.x, at.y, at.z, halfWidth, halfHeight, "e1_a", "jpg", BLEND_SRCALPHA,
                                          BLEND_ONE, TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 55, 0, 0, 0, 0, 8,
                                          0.02f, 1, 0, 0, 0, 0, 0, 0));
}

void addExplosion(const Vec3& at, const std::string& frames, float halfSize) {
  looseEffects.push_back(new SpriteEffect(at.x, at.y, at.z, halfSize, halfSize, frames, "jpg", BLEND_SRCALPHA, BLEND_ONE,
                                          TOP_SELECTARG1, TOP_SELECTARG1, 255, 255, 255, 55, 0, 0, 0, 0, 20, 0.02f,
                                          1, 0, 0, 0, 0, 0, 0));
}

Debris* throwFragment(const Vec3& centre) {
  Debris* debris = new Debris;
  debrisList.push_back(debris);
  // A new object starts invisible and not alive, so a fragment left unactivated would never show.
  debris->activate();
  debris->setup("carflr10", "jpg");
  debris->frame.position = centre + Vec3(0, -50, 0);
  // Separate statements fix the order of the draws; as constructor arguments they could be
  // evaluated in any order.
  const int x = randomInt(0, 100) - 50;
  const int y = randomInt(0, 100) - 50;
  const int z = randomInt(0, 100) - 50;
  debris->direction = normalized(Vec3(float(x), float(y), float(z)));
  return debris;
}
