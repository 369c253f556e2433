#include "ui/colour.h"

// The Screen is created with the masks F800/07E0/001F, so this is what the
// display library's colour mapping gives for it.
int MapColour(int red, int green, int blue) {
    return (((red & 0xFF) >> 3) << 11) | (((green & 0xFF) >> 2) << 5) | ((blue & 0xFF) >> 3);
}
