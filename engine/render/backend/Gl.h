/*
 * Keeps the GL functions in a table of pointers built from one macro list, which is expanded once
 * to declare the members and once more in LoadGl to fetch them by name. Adding a function
 * therefore takes one new row and no other edit. The members start null and calls through them are
 * not checked, so LoadGl has to succeed, with a context current, before anything is called through
 * `gl`. Turning the prototypes off ahead of the include leaves the header's types and constants
 * but no linked gl functions, so nothing here needs a GL library at link time.
 */
#pragma once
// The GL entry points the back end uses, loaded from the current context by name, so the
// same code serves OpenGL ES 3.0 and desktop OpenGL 3.3 core. Call them as gl.Clear(...).

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace cw::render {

// Each row gives the pointer type, the member name and the GL name, and X decides what becomes of
// them. The row for Clear turns into a member `PFNGLCLEARPROC Clear` in GlApi and into a lookup of
// "glClear" in LoadGl. Rows are loaded from top to bottom, so the entry reported missing is the
// first absent one in this order. A single absent entry fails the whole load, so a row must exist
// in both ES 3.0 and desktop 3.3 core; glPolygonMode, for one, is desktop only. The backslashes
// keep the list one macro, so the last row has none.
#define CW_GL_FUNCTIONS(X)                                                                                         \
  X(PFNGLCLEARPROC, Clear, glClear)                                                                                \
  X(PFNGLCLEARCOLORPROC, ClearColor, glClearColor)                                                                 \
  X(PFNGLVIEWPORTPROC, Viewport, glViewport)                                                                       \
  X(PFNGLSCISSORPROC, Scissor, glScissor)                                                                          \
  X(PFNGLENABLEPROC, Enable, glEnable)                                                                             \
  X(PFNGLDISABLEPROC, Disable, glDisable)                                                                          \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate, glBlendFuncSeparate)                                            \
  X(PFNGLDEPTHMASKPROC, DepthMask, glDepthMask)                                                                    \
  X(PFNGLDEPTHFUNCPROC, DepthFunc, glDepthFunc)                                                                    \
  X(PFNGLCULLFACEPROC, CullFace, glCullFace)                                                                       \
  X(PFNGLFRONTFACEPROC, FrontFace, glFrontFace)                                                                    \
  X(PFNGLGETERRORPROC, GetError, glGetError)                                                                       \
  X(PFNGLGETSTRINGPROC, GetString, glGetString)                                                                    \
  X(PFNGLCREATESHADERPROC, CreateShader, glCreateShader)                                                           \
  X(PFNGLSHADERSOURCEPROC, ShaderSource, glShaderSource)                                                           \
  X(PFNGLCOMPILESHADERPROC, CompileShader, glCompileShader)                                                        \
  X(PFNGLGETSHADERIVPROC, GetShaderiv, glGetShaderiv)                                                              \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog, glGetShaderInfoLog)                                               \
  X(PFNGLDELETESHADERPROC, DeleteShader, glDeleteShader)                                                           \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram, glCreateProgram)                                                        \
  X(PFNGLATTACHSHADERPROC, AttachShader, glAttachShader)                                                           \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation, glBindAttribLocation)                                         \
  X(PFNGLLINKPROGRAMPROC, LinkProgram, glLinkProgram)                                                              \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv, glGetProgramiv)                                                           \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog, glGetProgramInfoLog)                                            \
  X(PFNGLUSEPROGRAMPROC, UseProgram, glUseProgram)                                                                 \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram, glDeleteProgram)                                                        \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation, glGetUniformLocation)                                         \
  X(PFNGLUNIFORM1IPROC, Uniform1i, glUniform1i)                                                                    \
  X(PFNGLUNIFORM1FPROC, Uniform1f, glUniform1f)                                                                    \
  X(PFNGLUNIFORM2FPROC, Uniform2f, glUniform2f)                                                                    \
  X(PFNGLUNIFORM3FPROC, Uniform3f, glUniform3f)                                                                    \
  X(PFNGLUNIFORM4FPROC, Uniform4f, glUniform4f)                                                                    \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv, glUniform4fv)                                                                 \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv, glUniformMatrix4fv)                                               \
  X(PFNGLGENBUFFERSPROC, GenBuffers, glGenBuffers)                                                                 \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers, glDeleteBuffers)                                                        \
  X(PFNGLBINDBUFFERPROC, BindBuffer, glBindBuffer)                                                                 \
  X(PFNGLBUFFERDATAPROC, BufferData, glBufferData)                                                                 \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData, glBufferSubData)                                                        \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays, glGenVertexArrays)                                                  \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays, glDeleteVertexArrays)                                         \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray, glBindVertexArray)                                                  \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray, glEnableVertexAttribArray)                          \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer, glVertexAttribPointer)                                      \
  X(PFNGLDRAWELEMENTSPROC, DrawElements, glDrawElements)                                                           \
  X(PFNGLDRAWARRAYSPROC, DrawArrays, glDrawArrays)                                                                 \
  X(PFNGLGENTEXTURESPROC, GenTextures, glGenTextures)                                                              \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures, glDeleteTextures)                                                     \
  X(PFNGLBINDTEXTUREPROC, BindTexture, glBindTexture)                                                              \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture, glActiveTexture)                                                        \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D, glTexImage2D)                                                                 \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri, glTexParameteri)                                                        \
  X(PFNGLPIXELSTOREIPROC, PixelStorei, glPixelStorei)                                                              \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers, glGenFramebuffers)                                                  \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers, glDeleteFramebuffers)                                         \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer, glBindFramebuffer)                                                  \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer, glFramebufferRenderbuffer)                          \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus, glCheckFramebufferStatus)                             \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers, glGenRenderbuffers)                                               \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers, glDeleteRenderbuffers)                                      \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer, glBindRenderbuffer)                                               \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage, glRenderbufferStorage)                                      \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer, glBlitFramebuffer)                                                  \
  X(PFNGLREADPIXELSPROC, ReadPixels, glReadPixels)                                                                 \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D, glFramebufferTexture2D)                                   \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers, glDrawBuffers)                                                              \
  X(PFNGLREADBUFFERPROC, ReadBuffer, glReadBuffer)                                                                 \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D, glTexSubImage2D)                                                        \
  X(PFNGLGETINTEGERVPROC, GetIntegerv, glGetIntegerv)                                                              \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset, glPolygonOffset)                                                        \
  X(PFNGLFINISHPROC, Finish, glFinish)

// Holds nothing but plain pointers, so LoadGl can build a second table and assign it over the
// shared one in a single step. A default-made table is all null, and calling through it before
// that step would jump to address zero.
struct GlApi {
// The GL name goes unused here because a declaration needs just the type and the member, but the
// macro still takes three parameters to match the rows. The null default lets a table exist before
// any context does.
#define CW_GL_DECLARE(type, member, name) type member = nullptr;
  CW_GL_FUNCTIONS(CW_GL_DECLARE)
#undef CW_GL_DECLARE
};

// Declared here and defined once in Gl.cpp, so all code that includes this header calls through
// the same table. On some platforms the pointers belong to the context they were loaded from, so a
// new context calls for another LoadGl.
extern GlApi gl;

// The bound 2D texture samples smoothly and stops at its edges (atlases, the shadow map).
inline void SetLinearClampSampling() {
  // GL's default here is a mipmapping filter, and a texture with only level 0 counts as incomplete
  // under it and samples as black. Setting a filter without mipmaps is therefore needed for such
  // textures to work, not just a matter of looks.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  // This is already GL's default for magnifying; setting it makes the result the same whatever the
  // texture was given before.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The default is to repeat, and a linear sample at u = 0 would then mix the first texel with the
  // last one of the row, letting the far edge bleed in. With clamping, both halves of that sample
  // come from texel 0.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  // The two axes are separate settings, so v needs its own call. All four values are stored in the
  // texture object and stay when its image is specified again at another size, so a resize need
  // not repeat them.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

using GlLoader = void* (*)(const char* name);
// Fills `gl` from the current context; false (naming the first missing entry) when one is absent.
bool LoadGl(GlLoader loader, const char** missing);

}  // namespace cw::render
