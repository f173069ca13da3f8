#include "tools/datagen/lights_file.h"

#include <string>

namespace datagen {

namespace {
// One light record: a label word before every value, in the loader's order.
std::string light(const char* type, const char* diffuse, const char* specular, const char* ambient, const char* position,
                  const char* direction, const char* range, const char* falloff, const char* attenuations,
                  const char* cone) {
  std::string a(attenuations), c(cone);
  std::string a0 = a.substr(0, a.find(' ')), rest = a.substr(a.find(' ') + 1);
  std::string a1 = rest.substr(0, rest.find(' ')), a2 = rest.substr(rest.find(' ') + 1);
  std::string theta = c.substr(0, c.find(' ')), phi = c.substr(c.find(' ') + 1);
  return std::string("\ntype ") + type + "\ndiffuse " + diffuse + "\nspecular " + specular + "\nambient " + ambient +
         "\nposition " + position + "\ndirection " + direction + "\nrange " + range + "\nfalloff " + falloff +
         "\nattenuation0 " + a0 + "\nattenuation1 " + a1 + "\nattenuation2 " + a2 + "\ntheta " + theta + "\nphi " + phi +
         "\n";
}
}  // namespace

// The camera hangs at (0, 700, -300) looking at the origin; the field runs
// x -500..500, z -400..500. A white key light shines down from behind the
// camera, a spot from the camera itself picks out the middle of the field,
// and two point lights fill the near and far ends. 9999 keeps the loader's
// default.
std::string lightsText() {
  return "ambient 0x00303040\n" +
         light("3", "0.85 0.85 0.8 1", "0.3 0.3 0.3 1", "0.1 0.1 0.12 1", "0 900 -600", "0.2 -0.9 0.4", "9999", "0",
               "9999 9999 9999", "9999 9999") +
         light("2", "0.6 0.55 0.45 1", "0.2 0.2 0.2 1", "9999 9999 9999 9999", "0 700 -300", "0 -0.919 0.394", "2000",
               "1", "1 0 0", "0.5 0.9") +
         light("1", "0.35 0.4 0.55 1", "0 0 0 1", "9999 9999 9999 9999", "-300 400 -450", "9999 9999 9999", "1500", "0",
               "0.8 0.0008 0", "9999 9999") +
         light("1", "0.45 0.3 0.5 1", "0 0 0 1", "9999 9999 9999 9999", "300 350 700", "9999 9999 9999", "1500", "0",
               "0.8 0.0008 0", "9999 9999");
}

}  // namespace datagen
