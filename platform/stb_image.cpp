// The one translation unit that holds the image decoder. Only the formats the
// game's data uses are compiled in; images are decoded from memory so every
// read is bounded by the bytes we hold.

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_MAX_DIMENSIONS 8192
#include <stb_image.h>
