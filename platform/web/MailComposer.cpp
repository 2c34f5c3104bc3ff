/*
 * Composes the mailto: URL from recipients, subject and body, and starts the mail handler with it
 * as a child process. The work begins in viewDidAppear, which runs handOff at most once for a
 * composer and then posts the outcome to the main run loop, where the delegate hears of it. The
 * setters therefore have to be called before the composer appears. URLs of handlers that did start
 * are kept in one list shared by the whole process.
 */
#include "platform/web/MailComposer.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/PercentEscape.h"
#include "platform/foundation/RunLoop.h"

#include <libxml/HTMLparser.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace web {

namespace {

// One name serves both the lookup in canSendMail and the launch in handOff, so the two have to
// change together.
constexpr const char* MailHandler = "xdg-email";

// The list is allocated on first use and never destroyed, so references to it stay valid even
// while the process is exiting.
std::vector<std::string>& handedOff()
{
    static auto* urls = new std::vector<std::string>;
    return *urls;
}

bool isExecutableOnPath(std::string_view program)
{
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    // Takes one directory off the front at each pass. An empty entry is passed over, so
    // "/usr/bin::/bin" tries two directories.
    std::string_view dirs = path;
    while (!dirs.empty()) {
        auto colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        if (dir.empty())
            continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        // With an error code, a directory that is missing or can't be read counts as no match
        // instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

bool isBlock(const xmlChar* name)
{
    static const char* const blocks[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "table", "ul", "ol"};
    for (const char* block : blocks)
        if (xmlStrcasecmp(name, reinterpret_cast<const xmlChar*>(block)) == 0)
            return true;
    return false;
}

// Walks a node and its following siblings, going down into each element's children. A block asks
// for a line break before and after itself, but none is added at the start of the text or after
// another break, so "<div><p>a</p></div><p>b</p>" gives "a\nb\n".
void appendText(xmlNode* node, std::string& out)
{
    for (; node; node = node->next) {
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            if (node->content)
                out += reinterpret_cast<const char*>(node->content);
        } else if (node->type == XML_ELEMENT_NODE) {
            bool block = isBlock(node->name);
            if (block && !out.empty() && out.back() != '\n')
                out += '\n';
            appendText(node->children, out);
            if (block && !out.empty() && out.back() != '\n')
                out += '\n';
        }
    }
}

// The text an HTML body shows, with line breaks where its blocks and <br>s break lines.
std::string textOfHTML(const std::string& html)
{
    // Naming the encoding here makes the parser read the body as UTF-8 instead of guessing, and
    // NONET keeps it off the network.
    htmlDocPtr doc = htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc)
        return html;
    std::string text;
    // The root is null for a document without elements; appendText then adds nothing.
    appendText(xmlDocGetRootElement(doc), text);
    xmlFreeDoc(doc);
    // The last block leaves a break behind it that the message should not end with.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

// mailto: bodies break lines with CR LF.
std::string withCRLF(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A line feed that already follows a carriage return is left alone, so "a\nb\r\nc" becomes
        // "a\r\nb\r\nc".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

MailComposer::MailComposer() = default;

bool MailComposer::canSendMail()
{
    return isExecutableOnPath(MailHandler);
}

void MailComposer::setMessageBody(std::string body, bool isHTML)
{
    // The body is kept as given and turned into text only in mailtoURL, so messageBody() still
    // returns the original markup.
    m_body = std::move(body);
    m_bodyIsHTML = isHTML;
}

std::string MailComposer::mailtoURL() const
{
    std::string url = "mailto:";
    // Each recipient is escaped by itself, which leaves the commas between them as plain
    // separators.
    for (std::size_t i = 0; i < m_toRecipients.size(); ++i)
        url += (i ? "," : "") + foundation::escapeQueryComponent(m_toRecipients[i]);
    std::vector<std::string> fields;
    if (!m_subject.empty())
        fields.push_back("subject=" + foundation::escapeQueryComponent(m_subject));
    std::string body = m_bodyIsHTML ? textOfHTML(m_body) : m_body;
    if (!body.empty())
        fields.push_back("body=" + foundation::escapeQueryComponent(withCRLF(body)));
    // Empty fields were never added, so whichever field comes first gets the "?" and the rest get
    // "&".
    for (std::size_t i = 0; i < fields.size(); ++i)
        url += (i ? "&" : "?") + fields[i];
    return url;
}

std::expected<void, foundation::Error> MailComposer::handOff()
{
    std::string url = mailtoURL();
    // No shell: the URL is one argument, whatever it holds.
    std::string program = MailHandler;
    // argv wants writable strings, hence the local copies; they live until the spawn call has
    // returned.
    char* argv[] = {program.data(), url.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so status, not errno, goes into the message
    // and the error.
    int status = posix_spawnp(&pid, MailHandler, nullptr, nullptr, argv, environ);
    if (status != 0) {
        foundation::logError("-[MailComposer handOff]", std::string("cannot start the mail handler: ") + std::strerror(status));
        return std::unexpected(foundation::Error{MailComposerErrorDomain, status, std::strerror(status)});
    }
    handedOff().push_back(url);
    // The handler may wait for the mail program; reap it off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return {};
}

void MailComposer::viewDidAppear(bool animated)
{
    ui::NavigationController::viewDidAppear(animated);
    if (m_handedOff)
        return;
    // Set before the attempt, so a composer that appears again does not start a second handler,
    // even if the first attempt failed.
    m_handedOff = true;
    auto outcome = handOff();
    // The delegate is told from a later turn of the run loop, not from inside viewDidAppear. The
    // weak pointer lets the composer go away in between, and the delegate is read only then, so
    // one cleared meanwhile is not called.
    std::weak_ptr<ui::ViewController> weak = weak_from_this();
    foundation::RunLoop::main().post([weak, outcome] {
        auto self = std::static_pointer_cast<MailComposer>(weak.lock());
        if (!self || !self->m_delegate)
            return;
        // Sent means no more than that the handler was started; what the user then does in the
        // mail program is not known here.
        if (outcome)
            self->m_delegate->mailComposeController(self.get(), MailComposeResult::Sent, std::nullopt);
        else
            self->m_delegate->mailComposeController(self.get(), MailComposeResult::Failed, outcome.error());
    });
}

const std::vector<std::string>& MailComposer::handedOffURLs()
{
    return handedOff();
}

} // namespace web
