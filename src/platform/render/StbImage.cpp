// The single definition of stb_image and stb_image_write for the whole program (tests decode
// PNGs through the same symbols).
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "platform/render/StbImage.h"
