// The page's screen as SDL2's window sees it. SDL sizes the canvas's drawing buffer as its CSS
// size times the device pixel ratio (the window is made with SDL_WINDOW_ALLOW_HIGHDPI), so that the
// game draws at the screen's own resolution on high-density screens. Left alone, a large window on
// such a screen asks for a buffer larger than the GPU can draw into; WebGL then quietly hands out a
// smaller one, while SDL still lays out the frame for the size it asked, and the picture comes out
// cut off and taps miss. So the ratio SDL reads is capped: the buffer never exceeds the largest
// viewport and renderbuffer the GPU allows.
mergeInto(LibraryManager.library, {
  $bwScreenLimit: 0,
  emscripten_get_device_pixel_ratio__deps: ['$bwScreenLimit'],
  emscripten_get_device_pixel_ratio: function () {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    if (typeof document == 'undefined') return ratio;
    if (!bwScreenLimit) {
      // Asked once of a context of its own, as the game's may not exist yet.
      bwScreenLimit = 4096;  // what every WebGL implementation of a phone manages
      try {
        var gl = document.createElement('canvas').getContext('webgl');
        if (gl) {
          var dims = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
          bwScreenLimit = Math.min(dims[0], dims[1], gl.getParameter(gl.MAX_RENDERBUFFER_SIZE));
          var lose = gl.getExtension('WEBGL_lose_context');
          if (lose) lose.loseContext();
        }
      } catch (e) {
        // No WebGL to ask: the safe figure above.
      }
    }
    var canvas = Module['canvas'];
    if (canvas && canvas.getBoundingClientRect) {
      var box = canvas.getBoundingClientRect();
      var longest = Math.ceil(Math.max(box.width, box.height));
      if (longest > 0) ratio = Math.min(ratio, bwScreenLimit / longest);
    }
    return ratio;
  },
});
