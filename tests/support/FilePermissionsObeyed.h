#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/**
 * For its lifetime the calling thread is held to files' permission bits even when it runs as
 * root (CI does): the two capabilities that let root read and write any file leave its effective
 * set and come back afterwards. Other threads are not touched.
 */
class FilePermissionsObeyed
{
public:
    FilePermissionsObeyed()
    {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_lowered = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~FilePermissionsObeyed()
    {
        if (m_lowered)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    FilePermissionsObeyed(const FilePermissionsObeyed &) = delete;
    FilePermissionsObeyed &operator=(const FilePermissionsObeyed &) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};
