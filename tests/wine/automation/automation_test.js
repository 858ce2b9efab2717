// SPDX-License-Identifier: MIT
// Mirvane.Evaluator from JScript, as cscript runs it:
//
//   cscript //nologo TEST.js TEXTS
//
// where TEST.js is bits.js followed by this file, prints the bits of the
// value of each line of TEXTS that does not start with # (after "bits "), one
// a line, for the caller to compare with TovrelExpr's, then a line for each
// check and the count, and exits with the number of checks that failed.
var passed = 0, failed = 0;

function check(name, condition) {
  if (condition) {
    ++passed;
    WScript.Echo("PASS: " + name);
  } else {
    ++failed;
    WScript.Echo("FAIL: " + name);
  }
}

// The number of the error that call throws, as an unsigned hexadecimal
// HRESULT, and its description; "none" when it throws none.
function errorOf(call) {
  try {
    call();
  } catch (e) {
    return (e.number >>> 0).toString(16) + " " + e.description;
  }
  return "none";
}

function printBitsOfTexts(evaluator, path) {
  var file = new ActiveXObject("Scripting.FileSystemObject").OpenTextFile(path);
  while (!file.AtEndOfStream) {
    var text = file.ReadLine();
    if (text.charAt(0) != "#") WScript.Echo("bits " + bitsOf(evaluator.Evaluate(text)));
  }
  file.Close();
}

function kindsOf(findings) {
  var seen = [];
  for (var e = new Enumerator(findings); !e.atEnd(); e.moveNext()) {
    var finding = e.item();
    seen.push(finding.Kind + "@" + finding.Offset + "+" + finding.Length);
  }
  return seen.join(" ");
}

function checkFindings(evaluator) {
  var findings = evaluator.Check("2^3 + x");
  check("Enumerator gives each finding in order", kindsOf(findings) == "3@1+2 2@6+1");
  check("Item(i) and the default member", findings.Item(1).Offset == 6 && findings(0).Kind == 3);
  check("an Enumerator over no finding", kindsOf(evaluator.Check("1+2")) == "");
  var smile = String.fromCharCode(0xD83D, 0xDE00);
  check("a surrogate pair is two code units",
        kindsOf(evaluator.Check("1+" + smile + "+x")) == "2@2+2 2@5+1");
  check("an unpaired surrogate is one",
        kindsOf(evaluator.Check(String.fromCharCode(0xDC00) + "+x")) == "2@0+1 2@2+1");
  check("characters dropped after a number, up to the operator",
        kindsOf(evaluator.Check("2\u00e9\u00e9+1")) == "3@1+2");
  check("a NUL ends the text", kindsOf(evaluator.Check("1+2\u0000x")) == "14@3+2");
  check("the value stops at the NUL", evaluator.Evaluate("2\u0000+3") == 2);
}

function checkErrors(evaluator) {
  var findings = evaluator.Check("2^3");
  check("Item out of range: DISP_E_BADINDEX, with a description",
        errorOf(function() { findings.Item(1); }) ==
            "8002000b there is no finding 1: the findings are numbered 0 to 0");
  check("too few arguments: DISP_E_BADPARAMCOUNT",
        errorOf(function() { evaluator.Evaluate(); }).indexOf("8002000e") == 0);
  check("too many arguments: DISP_E_BADPARAMCOUNT",
        errorOf(function() { evaluator.Evaluate("1", "2"); }).indexOf("8002000e") == 0);
  check("an object where a text belongs is refused",
        errorOf(function() { evaluator.Evaluate(evaluator); }) != "none");
}

function checkStagedObject(evaluator) {
  evaluator.Expression = "3*-2";
  var postfix = evaluator.PostfixText;
  check("Value, InfixText, PostfixText",
        evaluator.Value == -6 && evaluator.InfixText == "[3] * [-2]" && postfix == "[3] [-2] *");
  evaluator.Expression = "0.1+0.2";
  check("after Expression changed: the new value, bit for bit",
        bitsOf(evaluator.Value) == "3fd3333333333334");
  check("a text taken before stays as it was", postfix == "[3] [-2] *");
  check("Expression reads back", evaluator.Expression == "0.1+0.2");
}

var evaluator = new ActiveXObject("Mirvane.Evaluator");
printBitsOfTexts(evaluator, WScript.Arguments(0));
checkFindings(evaluator);
checkErrors(evaluator);
checkStagedObject(new ActiveXObject("Mirvane.Evaluator.1"));
WScript.Echo(passed + " passed, " + failed + " failed");
WScript.Quit(failed);
