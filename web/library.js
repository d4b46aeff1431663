// What SDL's sound needs from emscripten's own library, which nothing names otherwise: the
// page's audio resumes at the player's first touch, and SDL's callbacks are called through it.
mergeInto(LibraryManager.library, {
  wedding_page_deps__deps: ['$autoResumeAudioContext', '$dynCall'],
  wedding_page_deps: function() {},
});
