// The view's logical size in pixels: the whole picture the game draws, which
// the window scales to its own size. Data only, so that the asset generator
// paints the full-screen pictures to the same size.
#pragma once

inline constexpr int kViewWidth = 1280;
inline constexpr int kViewHeight = 720;
