/*
 * Keeps track of one content file being read: it collects problems and decides where object
 * references may stand. References are not resolved here but queued, with their place in the file,
 * in a list the caller provides. The caller brackets each component field with begin and end
 * calls, and nested values open scopes in between.
 */
#include "engine/assets/read_context.h"

#include "engine/base/log.h"

namespace engine {

std::string ContentProblem::Format() const {
  return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + message;
}

// The problem list belongs to the caller and must outlive the context. Contexts may share one
// list, while the error count covers this context alone.
ReadContext::ReadContext(const ComponentRegistry& registry, AssetStore* store, std::string file,
                         std::vector<ContentProblem>& problems)
    : m_registry(registry), m_store(store), m_file(std::move(file)), m_problems(problems) {}

bool ReadContext::Error(std::string_view pointer, std::string message) {
  ContentProblem problem{m_file, std::string(pointer), std::move(message), false};
  Log::Error(problem.Format());
  m_problems.push_back(std::move(problem));
  ++m_errors;
  return false;
}

void ReadContext::Warning(std::string_view pointer, std::string message) {
  ContentProblem problem{m_file, std::string(pointer), std::move(message), true};
  Log::Warning(problem.Format());
  m_problems.push_back(std::move(problem));
}

// Resets the nesting state, so each field starts at depth 0. The sink must stay valid until
// EndComponentField, after which references are refused.
void ReadContext::BeginComponentField(std::vector<PendingReference>* sink, int node, int component,
                                      const FieldInfo* field) {
  m_sink = sink;
  m_node = node;
  m_component = component;
  m_field = field;
  m_depth = 0;
  m_listAtTop = false;
  m_element = 0;
}

void ReadContext::EndComponentField() {
  m_sink = nullptr;
  m_field = nullptr;
}

bool ReadContext::AddReference(const std::string& path, const std::string& pointer,
                               bool (*accepts)(const Component&), std::string wanted) {
  if (!m_sink) {
    return Error(pointer, "object references are allowed only in the fields of components");
  }
  // Depth 0 is the field itself and depth 1 an element of a list field. A record inside that list
  // is depth 2 and refused, as is a record field at depth 1.
  if (!(m_depth == 0 || (m_depth == 1 && m_listAtTop))) {
    return Error(pointer,
                 "object references are allowed only in a component's own fields and lists");
  }
  m_sink->push_back(
      {path, pointer, m_node, m_component, m_field, m_element, accepts, std::move(wanted)});
  return true;
}

// Saves the state on entry so the destructor can restore it, which lets scopes nest and unwind on
// early returns. Only a list opened at depth 0 marks the field as a list.
ReadContext::Nesting::Nesting(ReadContext& ctx, bool list)
    : m_ctx(ctx), m_depth(ctx.m_depth), m_listAtTop(ctx.m_listAtTop), m_element(ctx.m_element) {
  if (list && ctx.m_depth == 0) ctx.m_listAtTop = true;
  ++ctx.m_depth;
}

ReadContext::Nesting::~Nesting() {
  m_ctx.m_depth = m_depth;
  m_ctx.m_listAtTop = m_listAtTop;
  m_ctx.m_element = m_element;
}

std::string DescribeJson(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::string: {
      std::string text = value.get<std::string>();
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the text \"" + text + "\"";
    }
    case Json::value_t::boolean:
      return value.get<bool>() ? "true" : "false";
    default:
      return value.dump();
  }
}

std::string PointerToken(std::string_view token) {
  std::string out;
  out.reserve(token.size());
  // One pass over the input, so the "~" of an inserted escape is not escaped again: "a~/b" becomes
  // "a~0~1b".
  for (char c : token) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace engine
