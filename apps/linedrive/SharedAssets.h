#pragma once
// Decodes each image and synthesises each sound once per process, for every
// runtime in it. The level tools start a fresh runtime for every attempt,
// and most of an attempt's time went into rasterising the same sprites and
// rendering the same sound recipes again; with this, a later runtime gets
// them for the price of a copy. Each runtime still owns its assets (its own
// pixels, its own samples), so nothing a simulation may change is shared.

namespace linedrive {

// Puts the sharing loaders in place of the engine's sprite and clip loaders,
// once per process. Call it before runtimes start on other threads: the
// loader table is only read afterwards.
void ShareDecodedAssets();

}  // namespace linedrive
