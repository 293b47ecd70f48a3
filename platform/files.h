#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

#include "platform/clock.h"

class QThreadPool;

namespace tid {

/// What reading a file gave: its bytes, or why there are none.
struct FileContents {
    enum class Status { Read, Missing, Unreadable, Empty };
    Status status = Status::Read;
    QByteArray bytes;
    QString problem;  // said plainly ("the file is empty"); empty when the file was read
    bool read() const { return status == Status::Read; }
};

/// Reads a file whole; a loader may call it on a worker thread.
using ReadFile = std::function<FileContents(const QString& path)>;

/// Reads a file from the file system or from the resources (":/...").
FileContents readFile(const QString& path);

/// How a `FileLoader` reads files. `Now` reads on the calling thread, before `load` returns;
/// `InBackground` reads on worker threads and hands what it read to the main thread through its event
/// loop, so that slow storage never holds up the window.
enum class Loading { Now, InBackground };

/// Reads files for the thread that owns it, at once or on a few worker threads.
class FileLoader {
  public:
    explicit FileLoader(Loading loading = Loading::Now, ReadFile read = readFile);
    /// Files not yet begun are never read; it waits for those being read, and nothing more arrives.
    ~FileLoader();
    FileLoader(const FileLoader&) = delete;
    FileLoader& operator=(const FileLoader&) = delete;

    Loading loading() const { return loading_; }
    /// How many files asked for have not yet been handed over on this thread.
    int pending() const { return pending_; }

    /// Where the file's contents go on the reading thread: `use` may touch nothing but them and what it
    /// owns, and returns the work that then runs on this thread (or nothing).
    using Use = std::function<std::function<void()>(FileContents)>;
    /// Reads the file at `path` and hands it to `use`, on the reading thread.
    void load(const QString& path, Use use);
    /// Reads the file at `path` and gives it to `done` on this thread, unless `owner` is gone first.
    void load(const QString& path, Token owner, std::function<void(FileContents)> done);

    static constexpr int kThreads = 4;  // slow storage answers several reads at once

  private:
    Loading loading_;
    ReadFile read_;
    int pending_ = 0;
    QObject receiver_;                   // what the workers' results are queued to, on this thread
    std::unique_ptr<QThreadPool> pool_;  // null when files are read at once
};

}  // namespace tid
