/*
 * Fills one shared, mutable address set from build macros on first call.
 */
#include "host/network_addresses.hpp"

namespace host {

NetworkAddresses& NetworkAddresses::current() {
  // Matched by position: keep the struct's field order, since swapped strings still compile.
  static NetworkAddresses addresses{TAXISHIFT_DOWNLOAD_COUNTER_B64, TAXISHIFT_PAGE_PROBE,
                                    TAXISHIFT_PAGE_PROBE_MARKER,    TAXISHIFT_ADS_FILE,
                                    TAXISHIFT_STORE_PAGE,           TAXISHIFT_VIDEO_CHANNEL};
  return addresses;
}

}  // namespace host
