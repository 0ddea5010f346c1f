#include "quotes/QuotePath.h"

#include "quotes/TextDecoding.h"

namespace quoteshow {

QString QuotePath::DisplayText() const
{
    return DecodeUtf8KeepingBom(bytes_);
}

} // namespace quoteshow
