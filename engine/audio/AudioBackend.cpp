/*
 * Gives the interface's virtual destructor its out-of-line definition, so deletion through
 * AudioBackend works.
 */
#include "engine/audio/AudioBackend.h"

namespace cw {

AudioBackend::~AudioBackend() = default;

}  // namespace cw
