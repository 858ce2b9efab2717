' SPDX-License-Identifier: MIT
' Mirvane.Evaluator from VBA, late bound: import this module (File > Import
' File...), then call EvaluateText or CheckText from code, or from a worksheet
' cell: =EvaluateText("2*(3+4)") gives 14.
'
' MirvaneAutomation.dll of Office's bitness (64-bit Office: the x64 DLL) must
' be registered: regsvr32 MirvaneAutomation.dll, or without administrator
' rights regsvr32 /n /i:user MirvaneAutomation.dll. No reference is needed.
Option Explicit

Private evaluator As Object

Private Function TheEvaluator() As Object
    If evaluator Is Nothing Then Set evaluator = CreateObject("Mirvane.Evaluator")
    Set TheEvaluator = evaluator
End Function

' The value of an expression, as Mirvane's TovrelExpr gives it.
Public Function EvaluateText(ByVal text As String) As Double
    EvaluateText = TheEvaluator().Evaluate(text)
End Function

' What the check finds in a text, one finding a line; empty for plain
' arithmetic.
Public Function CheckText(ByVal text As String) As String
    Dim finding As Object
    For Each finding In TheEvaluator().Check(text)
        CheckText = CheckText & "at " & finding.Offset & ": " & finding.Description & vbLf
    Next
End Function

' Prints a few values and findings in the Immediate window (Ctrl+G).
Public Sub ShowExamples()
    Debug.Print EvaluateText("2*(3+4)")    ' 14
    Debug.Print EvaluateText("1e-2")       ' -1.99
    Debug.Print CheckText("2^3 + x")       ' two findings, at 1 and at 6
End Sub
