// SDL2's audio backend calls two JavaScript helpers of emscripten (autoResumeAudioContext, which
// resumes the audio context on the first gesture, and dynCall), which emscripten only adds for its
// own SDL2 port. This empty library function depends on both, and the link includes it.
mergeInto(LibraryManager.library, {
  bw_sdl2_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  bw_sdl2_helpers: function () {},
});
