// Emscripten helpers that code outside our own calls by name and so must be linked in: SDL's Web
// Audio output resumes its context on the first tap and calls back through dynCall.
mergeInto(LibraryManager.library, {
    purro_web_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
    purro_web_helpers: function () {},
});
