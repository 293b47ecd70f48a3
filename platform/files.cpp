/*
 * Reads files whole, at once on the calling thread or on a small pool that queues its results back
 * to the loader's thread. The contents go through use() where they were read, and the work it
 * returns runs on the loader's thread. Workers leave pending_ alone, so it needs no lock.
 */
#include "platform/files.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>

namespace tid {

FileContents readFile(const QString& path) {
    using S = FileContents::Status;
    // Opened first: on slow storage every look at the file costs, so a file that opens is looked at once.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path))
            return {S::Missing, {}, QStringLiteral("the file is missing (looked for %1)").arg(path)};
        return {S::Unreadable, {}, QStringLiteral("cannot be read (%1)").arg(f.errorString())};
    }
    QByteArray bytes = f.readAll();
    if (bytes.isEmpty()) return {S::Empty, {}, QStringLiteral("the file is empty")};
    return {S::Read, std::move(bytes), {}};
}

FileLoader::FileLoader(Loading loading, ReadFile read) : loading_(loading), read_(std::move(read)) {
    if (loading == Loading::Now) return;
    pool_ = std::make_unique<QThreadPool>();
    pool_->setMaxThreadCount(kThreads);
}

FileLoader::~FileLoader() {
    if (!pool_) return;
    // Drops the reads not yet begun; the wait then keeps the loader in place while running workers
    // still post to receiver_. Results already queued are discarded when receiver_ is destroyed.
    pool_->clear();
    pool_->waitForDone();
}

void FileLoader::load(const QString& path, Use use) {
    if (!pool_) {
        if (auto then = use(read_(path))) then();
        return;
    }
    ++pending_;
    pool_->start([this, read = read_, path, use = std::move(use)]() mutable {
        auto then = use(read(path));
        QMetaObject::invokeMethod(
            &receiver_,
            [this, then = std::move(then)] {
                --pending_;
                if (then) then();
            },
            Qt::QueuedConnection);
    });
}

void FileLoader::load(const QString& path, Token owner, std::function<void(FileContents)> done) {
    load(path, [owner = std::move(owner), done = std::move(done)](FileContents file) mutable {
        // This part may run on a worker and only packs the contents up; the owner is checked at
        // delivery, on the loader's thread.
        return std::function<void()>(
            [owner = std::move(owner), done = std::move(done), file = std::move(file)]() mutable {
                if (!owner.expired()) done(std::move(file));
            });
    });
}

}  // namespace tid
