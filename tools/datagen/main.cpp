// kelvane-datagen <folder>: writes the stand-in data set the game plays with
// into <folder>, laid out as the game expects. It only ever writes its own
// files: what the game keeps there ("options.dat", "table.dat", "save/")
// is left alone.

#include <cstdio>
#include <exception>
#include <string>

#include "tools/datagen/effect_textures.h"
#include "tools/datagen/font_sheet.h"
#include "tools/datagen/gun_models.h"
#include "tools/datagen/lights_file.h"
#include "tools/datagen/menu_widgets.h"
#include "tools/datagen/music.h"
#include "tools/datagen/output.h"
#include "tools/datagen/screen_textures.h"
#include "tools/datagen/ship_meshes.h"
#include "tools/datagen/sound_effects.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "kelvane-datagen");
    return 2;
  }
  const std::string root = argv[1];
  try {
    datagen::makeFolders(root);
    size_t meshes = datagen::writeShipMeshes(root).size();
    size_t models = datagen::writeGunModels(root).size();
    size_t textures = datagen::writeScreenTextures(root).size() + datagen::writeEffectTextures(root).size();
    datagen::writeFont(root);
    datagen::WidgetFiles widgets = datagen::writeMenuWidgets(root);
    size_t sounds = datagen::writeSoundEffects(root).size();
    size_t tracks = datagen::writeMusic(root).size();
    datagen::writeText(root + "/lights1.txt", datagen::lightsText());
    std::printf("kelvane-datagen: %zu meshes, %zu model files, %zu textures and the font, %zu widget lists "
                "(%zu pictures), %zu sounds, %zu tracks in %s\n",
                meshes, models, textures, widgets.lists.size(), widgets.pictures.size(), sounds, tracks, root.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kelvane-datagen: %s\n", e.what());
    return 1;
  }
  return 0;
}
