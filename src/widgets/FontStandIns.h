#pragma once

// The windows name some faces that Debian does not carry. Where such a face is missing, a
// packaged face of about the same width stands in for it, so captions and fields laid out for
// the named face keep their text whole.
namespace FontStandIns {

// Registers the stand-ins of the named faces missing on this machine; call it once, before the
// first window is built.
void install();

} // namespace FontStandIns
