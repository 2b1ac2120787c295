// Screens denser than two device pixels per CSS pixel are drawn at two: at three the game fills
// more than twice the pixels for a difference the eye hardly sees, and slower phones drop frames.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio === "number" && devicePixelRatio) || 1.0;
    return Math.min(ratio, 2.0);
  },
});
