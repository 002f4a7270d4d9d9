/*
 * The task captures path and content by value, so it needs nothing of the caller's.
 */
#include "files/FolderRead.h"

FolderRead::FolderRead(const QString &path, DirectoryReader::Content content)
    : mPath(path)
    , mTask([path, content] {
        Listing listing;
        listing.succeeded = listing.reader.read(path, content);
        return listing;
    })
{
}
