#pragma once
// The OpenGL 1.x headers with the extension tokens, for the drawing and
// texture code (never mixed with Qt's own OpenGL headers).
#include <GL/gl.h>
#include <GL/glext.h>
