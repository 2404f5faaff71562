/* stb's image decoder built into the image fuzzer with coverage, so that the fuzzer can find its way
   through the PNG reader rather than only see our wrapper. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
