#pragma once

// The OpenGL entry points the renderer uses exist in both OpenGL 3.3 core and OpenGL ES
// 3.0; which headers declare them depends on the backend the build targets.
#if defined(CG_GLES)
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
#endif
