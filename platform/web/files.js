// fsync in the page. Built with ASYNCIFY, emscripten's fd_sync copies the file's whole mount to
// IndexedDB (IDBFS) and puts the caller's stack aside until that is done. The caller is a frame of
// the game (the save writes its temporary file and syncs it before the rename), so the frame
// returned to the page half done and the page's animation-frame loop stopped: the game froze on
// its first save. Only one stack can be put aside at a time anyway, and that one belongs to the
// network jobs (PageJobs.h). A file of the page is complete in memory once written; copying the
// player's folder into IndexedDB is the folder sync's work after each save (FolderSyncWeb.cpp), so
// fsync here checks its descriptor and returns.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$SYSCALLS', '$FS'],
  fd_sync: function (fd) {
    try {
      SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      if (typeof FS == 'undefined' || !(e instanceof FS.ErrnoError)) throw e;
      return e.errno;
    }
    return 0;
  },
});
